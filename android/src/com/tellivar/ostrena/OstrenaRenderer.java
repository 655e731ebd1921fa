package com.tellivar.ostrena;

/** The renderer's entries into the game library, called on the rendering thread. */
public final class OstrenaRenderer {
    static {
        System.loadLibrary("ostrena_jni");
    }

    private OstrenaRenderer() {}

    /** The drawing surface exists (again): the first call starts the game. */
    public static native void nativeInit(int width, int height);

    /** One frame. */
    public static native void nativeRender();

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
