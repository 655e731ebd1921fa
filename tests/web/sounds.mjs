// The page's sounds against the native ones, for any browser driver: the page packs its effects as FLAC
// under their WAV names and its music at a lower bit rate; each must decode in the browser itself.
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";

export const isSound = (name) => /\.(wav|mp3)$/.test(name);

// Every sound of the game, as the native build wrote it: [{ name, base64 }].
export function nativeSounds(assets) {
  return readdirSync(assets).filter(isSound).sort()
    .map((name) => ({ name, base64: readFileSync(join(assets, name)).toString("base64") }));
}

// In the page, once its packages have arrived: decodes each native sound and the page's file of the same
// name with the browser's own decodeAudioData, at the native 44.1 kHz so nothing is resampled, and tells
// for each what the page carries, the two lengths in samples, whether every sample is the same (as 16-bit
// numbers, where both decode to such) and, for sounds that differ, how far below the sound the difference
// lies (dB).
export async function compareSoundsInPage(natives) {
  const decode = (bytes) => new OfflineAudioContext(1, 1, 44100).decodeAudioData(bytes.slice().buffer);
  const kind = (b) => {
    const tag = String.fromCharCode(...b.subarray(0, 4));
    return tag === "fLaC" ? "flac" : tag === "RIFF" ? "wav" : "mp3";
  };
  // A browser gives 16-bit samples as floats divided by 32768 (Firefox's WAV reader divides those above
  // zero by 32767): the samples as the whole numbers they were, or null for a decoding that gives no such
  // numbers (a lossy one).
  const wholeSamples = (data) => {
    const whole = new Int32Array(data.length);
    for (let i = 0; i < data.length; ++i) {
      const scale = [32768, 32767].find((s) => Math.abs(data[i] * s - Math.round(data[i] * s)) < 0.01);
      if (scale === undefined) return null;
      whole[i] = Math.round(data[i] * scale);
    }
    return whole;
  };
  const results = [];
  for (const { name, base64 } of natives) {
    const native = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const result = { name };
    try {
      const packed = FS.readFile("/game/iPhone/" + name);
      result.packedAs = kind(packed);
      result.sameBytes = packed.length === native.length && packed.every((v, i) => v === native[i]);
      const [a, b] = [await decode(native), await decode(packed)];
      result.lengths = [a.length, b.length];
      result.channels = [a.numberOfChannels, b.numberOfChannels];
      let same = a.length === b.length && a.numberOfChannels === b.numberOfChannels;
      let signal = 0;
      let noise = 0;
      for (let c = 0; c < Math.min(a.numberOfChannels, b.numberOfChannels); ++c) {
        const [x, y] = [a.getChannelData(c), b.getChannelData(c)];
        const [xs, ys] = [wholeSamples(x), wholeSamples(y)];
        for (let i = 0; i < Math.min(x.length, y.length); ++i) {
          if (xs && ys ? xs[i] !== ys[i] : x[i] !== y[i]) same = false;
          signal += x[i] * x[i];
          noise += (x[i] - y[i]) * (x[i] - y[i]);
        }
      }
      result.sameSamples = same;
      if (!same) result.differenceDb = Math.round(10 * Math.log10(noise / signal));
    } catch (error) {
      result.error = String(error);
    }
    results.push(result);
  }
  return results;
}

// What a test expects of the comparison: every file decodes; a FLAC gives the WAV's samples exactly; a
// file carried as it is needs nothing more; the music carried at a lower bit rate keeps its length to the
// sample (its loop has no gap) and is the same music: two encodings of it lie about 21 dB apart, while
// another track, silence or a shift in time would lie 0 dB or more apart. Returns the faults found, as text.
export function soundFaults(results) {
  const faults = [];
  for (const r of results) {
    if (r.error) faults.push(`${r.name}: does not decode: ${r.error}`);
    else if (r.packedAs === "flac" && !r.sameSamples) faults.push(`${r.name}: its FLAC is not the WAV's samples`);
    else if (r.packedAs === "flac" && !r.name.endsWith(".wav")) faults.push(`${r.name}: a FLAC under another name`);
    else if (!r.sameBytes && r.packedAs !== "flac") {
      if (r.lengths[0] !== r.lengths[1]) faults.push(`${r.name}: ${r.lengths[1]} samples, natively ${r.lengths[0]}`);
      if (!(r.differenceDb <= -10)) faults.push(`${r.name}: ${r.differenceDb} dB from the native sound`);
    }
  }
  return faults;
}
