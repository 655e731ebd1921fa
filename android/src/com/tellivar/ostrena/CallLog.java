package com.tellivar.ostrena;

import java.util.ArrayList;
import java.util.List;

/** Every call the game made into the shell, in order: the method name, then its arguments as text. */
public final class CallLog {
    private static final List<String[]> calls = new ArrayList<>();

    private CallLog() {}

    static synchronized void add(String... call) {
        calls.add(call.clone());
    }

    /** The calls so far, oldest first; the log starts empty again. */
    public static synchronized String[][] takeAll() {
        String[][] taken = calls.toArray(new String[0][]);
        calls.clear();
        return taken;
    }
}
