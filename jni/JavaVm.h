#pragma once
// The Java VM that loaded this library, kept from JNI_OnLoad for every later call into Java.
#include <jni.h>

namespace javavm {

void setJavaVM(JavaVM* vm);
// The recorded VM, or null before the library was loaded by one.
JavaVM* javaVM();

}  // namespace javavm
