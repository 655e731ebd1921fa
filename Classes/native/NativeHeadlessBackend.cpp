/*
 * Stands in for the phone's services by appending each call's name and arguments to one list. The
 * overrides all go through record(), and the static readers return that list as it is or as JSON.
 * The list belongs to the process rather than to an object, so calls from successive back ends add
 * up until clearRecordedCalls() runs.
 */
#include "NativeHeadlessBackend.h"

#include "engine/core/Json.h"

namespace NativeExt {
namespace {

std::vector<NativeCall>& calls() {
    static std::vector<NativeCall> record;
    return record;
}

std::string argumentJson(const NativeCall::Argument& argument) {
    // The variant holds either an int or a string, so whatever is not a number here must be text.
    if (const int* number = std::get_if<int>(&argument)) return std::to_string(*number);
    return engine::jsonQuoted(std::get<std::string>(argument));
}

}  // namespace

void NativeHeadlessBackend::record(std::string op, std::vector<NativeCall::Argument> args) {
    calls().push_back({std::move(op), std::move(args)});
}

void NativeHeadlessBackend::initAst() {
    record("initAst");
}
void NativeHeadlessBackend::showAstIcon() {
    record("showAstIcon");
}
void NativeHeadlessBackend::hideAst() {
    record("hideAst");
}
void NativeHeadlessBackend::showWallAd() {
    record("showWallAd");
}
void NativeHeadlessBackend::showWallAd2() {
    record("showWallAd2");
}
void NativeHeadlessBackend::showInternet(const char* url) {
    // Copied into a string, since the caller's pointer need not outlive the call.
    record("showInternet", {std::string(url)});
}

void NativeHeadlessBackend::openTweetDialog(const char* text, const char* imagePath) {
    record("openTweetDialog", {std::string(text), std::string(imagePath)});
}

void NativeHeadlessBackend::showReviewPage() {
    record("showReviewPage");
}
void NativeHeadlessBackend::controlAdfuriIcon(int flag) {
    record("controlAdfuriIcon", {flag});
}
void NativeHeadlessBackend::controlAdfuriIcon2(int flag) {
    record("controlAdfuriIcon2", {flag});
}
void NativeHeadlessBackend::controlAdfuriIcon3(int flag) {
    record("controlAdfuriIcon3", {flag});
}

void NativeHeadlessBackend::vibrate(int milliseconds) {
    record("vibrate", {milliseconds});
}

// This refers to the live list: later calls lengthen it and clearing empties it, so copy it to
// keep a snapshot.
const std::vector<NativeCall>& NativeHeadlessBackend::recordedCalls() {
    return calls();
}

std::string NativeHeadlessBackend::recordedCallsJson() {
    std::string json = "[";
    for (size_t i = 0; i < calls().size(); ++i) {
        const NativeCall& call = calls()[i];
        json += i ? ", " : "";
        json += "{\"op\": " + engine::jsonQuoted(call.op) + ", \"args\": [";
        // Commas go before every item but the first. A lone vibrate(30) gives [{"op": "vibrate",
        // "args": [30]}], and an empty record gives [].
        for (size_t a = 0; a < call.args.size(); ++a) json += (a ? ", " : "") + argumentJson(call.args[a]);
        json += "]}";
    }
    return json + "]";
}

void NativeHeadlessBackend::clearRecordedCalls() {
    calls().clear();
}

}  // namespace NativeExt
