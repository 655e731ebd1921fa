package com.tellivar.ostrena;

/**
 * The activity's side of the native services: share, browser, store review page and ads. This shell stands
 * in for the phone's and writes each call down in the CallLog instead of opening anything.
 */
public final class Ostrena {
    private Ostrena() {}

    public static void openWallAd() {
        CallLog.add("openWallAd");
    }

    public static void openImobileWallAd() {
        CallLog.add("openImobileWallAd");
    }

    public static void openInternet(String url) {
        CallLog.add("openInternet", url);
    }

    public static void openTweetDialog(String text, String imagePath) {
        CallLog.add("openTweetDialog", text, imagePath);
    }

    public static void showReviewPage() {
        CallLog.add("showReviewPage");
    }

    public static void controlAdfuriIcon(int flag) {
        CallLog.add("controlAdfuriIcon", Integer.toString(flag));
    }

    public static void controlAdfuriIcon2(int flag) {
        CallLog.add("controlAdfuriIcon2", Integer.toString(flag));
    }

    public static void controlAdfuriIcon3(int flag) {
        CallLog.add("controlAdfuriIcon3", Integer.toString(flag));
    }
}
