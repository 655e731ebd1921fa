#pragma once
// The tag under which the records list (the recipe chooser, the records) is laid over the running scene.
// The bar asks for it to leave a screen under the list alone, without depending on the list itself.
namespace RecordsList {
inline constexpr int kTag = 1001;
}
