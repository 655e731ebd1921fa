package com.tellivar.ostrena;

/** An Ast network class that cannot hide its icons. */
public final class NativeCodeAst {
    private NativeCodeAst() {}

    public static void initAstJNI() {
        CallLog.add("initAstJNI");
    }

    public static void showAstJNI() {
        CallLog.add("showAstJNI");
    }
}
