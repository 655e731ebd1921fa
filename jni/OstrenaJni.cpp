// What the Android shell calls in this library: the load hook, and the renderer's entries that start the
// game, run its frames and send it to the background and back.
#include <jni.h>

#include "jni/JavaVm.h"
#include "jni/NativeGameHost.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    javavm::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// The renderer has its drawing surface, of width x height pixels.
JNIEXPORT void JNICALL Java_com_tellivar_ostrena_OstrenaRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                            jint height) {
    NativeGameHost::instance().surfaceReady(width, height);
}

JNIEXPORT void JNICALL Java_com_tellivar_ostrena_OstrenaRenderer_nativeRender(JNIEnv*, jclass) {
    NativeGameHost::instance().drawFrame();
}

JNIEXPORT void JNICALL Java_com_tellivar_ostrena_OstrenaRenderer_nativeOnPause(JNIEnv*, jclass) {
    NativeGameHost::instance().enterBackground();
}

JNIEXPORT void JNICALL Java_com_tellivar_ostrena_OstrenaRenderer_nativeOnResume(JNIEnv*, jclass) {
    NativeGameHost::instance().enterForeground();
}

}  // extern "C"
