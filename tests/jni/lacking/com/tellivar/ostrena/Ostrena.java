package com.tellivar.ostrena;

/**
 * An older activity that lacks some of the methods the game calls: no review page, no i-mobile offer wall,
 * and a third icon group that takes a boolean instead of an int.
 */
public final class Ostrena {
    private Ostrena() {}

    public static void openWallAd() {
        CallLog.add("openWallAd");
    }

    public static void openInternet(String url) {
        CallLog.add("openInternet", url);
    }

    public static void openTweetDialog(String text, String imagePath) {
        CallLog.add("openTweetDialog", text, imagePath);
    }

    public static void controlAdfuriIcon(int flag) {
        CallLog.add("controlAdfuriIcon", Integer.toString(flag));
    }

    public static void controlAdfuriIcon2(int flag) {
        CallLog.add("controlAdfuriIcon2", Integer.toString(flag));
    }

    public static void controlAdfuriIcon3(boolean hidden) {
        CallLog.add("controlAdfuriIcon3", Boolean.toString(hidden));
    }
}
