/*
 * Keeps one process-wide JavaVM pointer, null until setJavaVM stores one.
 */
#include "jni/JavaVm.h"

namespace javavm {
namespace {
JavaVM* recordedVm = nullptr;
}  // namespace

void setJavaVM(JavaVM* vm) {
    recordedVm = vm;
}
JavaVM* javaVM() {
    return recordedVm;
}

}  // namespace javavm
