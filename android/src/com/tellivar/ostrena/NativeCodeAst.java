package com.tellivar.ostrena;

/** The Ast icon-ad network's side of the native services, writing each call down in the CallLog. */
public final class NativeCodeAst {
    private NativeCodeAst() {}

    public static void initAstJNI() {
        CallLog.add("initAstJNI");
    }

    public static void showAstJNI() {
        CallLog.add("showAstJNI");
    }

    public static void hideAstJNI() {
        CallLog.add("hideAstJNI");
    }
}
