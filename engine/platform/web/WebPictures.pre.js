// The browser decodes the game's pictures (lossless WebP, or PNG where that was smaller) off the page's
// thread: createImageBitmap with neither premultiplied alpha nor colour conversion, so the texture gets
// the file's own straight-alpha bytes, as the desktop's reader gives them. An image element stands in
// where a browser has no createImageBitmap with those options; WebGL still unpacks it unpremultiplied.
// Each decoded picture is held only until the game uploads it, then let go.
(() => {
  const decoded = new Map();  // token -> bitmap or image, until uploaded
  const failed = new Map();   // token -> the browser's reason

  const bitmapOptions = { premultiplyAlpha: "none", colorSpaceConversion: "none" };
  const fromImageElement = async (blob) => {
    const url = URL.createObjectURL(blob);
    try {
      const image = new Image();
      image.src = url;
      await image.decode();
      return image;
    } finally {
      URL.revokeObjectURL(url);
    }
  };
  // A picture's bytes decoded by the browser: an ImageBitmap, or an image element where there is none.
  Module.ostrenaPictureSource = async (bytes, type) => {
    const blob = new Blob([bytes], { type });
    if (typeof createImageBitmap !== "function") return fromImageElement(blob);
    let bitmap;
    try {
      bitmap = await createImageBitmap(blob, bitmapOptions);
    } catch (error) {
      // A browser that reads the options it does not know as an error decodes through the element.
      if (error instanceof TypeError) return fromImageElement(blob);
      throw error;
    }
    return bitmap;
  };
  // Puts a decoded picture into the texture bound on gl, its bytes exactly as the file holds them, and lets
  // the bitmap go.
  Module.ostrenaUploadPicture = (gl, source) => {
    gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    try {
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
    } finally {
      if (source.close) source.close();
    }
  };

  // Pictures asked for before their files were written: full path -> the tokens waiting for it.
  const unwritten = new Map();
  const isWritten = (path) => {
    try {
      return FS.isFile(FS.stat(path).mode);
    } catch (error) {
      return false;
    }
  };
  // The type by the file's own first bytes: a picture keeps its .png name whichever way it is packed.
  const typeOf = (bytes) => (bytes[0] === 0x52 && bytes[1] === 0x49 && bytes[2] === 0x46 && bytes[3] === 0x46
    ? "image/webp" : "image/png");

  Module.ostrenaDecodePicture = (token, path) => {
    if (!isWritten(path) && Module.ostrenaPictureSize && Module.ostrenaPictureSize(path)) {
      unwritten.set(path, (unwritten.get(path) || []).concat([token]));
      return;
    }
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (error) {
      failed.set(token, "cannot be read: " + error);
      setTimeout(() => Module._ostrena_picture_decoded(token, 0));
      return;
    }
    Module.ostrenaPictureSource(bytes, typeOf(bytes)).then((source) => {
      decoded.set(token, source);
      Module._ostrena_picture_decoded(token, 1);
    }, (error) => {
      failed.set(token, "the browser cannot decode it: " + error);
      Module._ostrena_picture_decoded(token, 0);
    });
  };
  Module.ostrenaFilesWritten = (paths) => {
    for (const path of paths) {
      const tokens = unwritten.get(path);
      if (!tokens) continue;
      unwritten.delete(path);
      for (const token of tokens) {
        Module._ostrena_picture_file_arrived(token);
        Module.ostrenaDecodePicture(token, path);
      }
    }
  };
  Module.ostrenaUploadDecoded = (token, gl) => {
    const source = decoded.get(token);
    decoded.delete(token);
    if (!source) return false;
    try {
      Module.ostrenaUploadPicture(gl, source);
      return true;
    } catch (error) {
      return false;
    }
  };
  Module.ostrenaDropDecoded = (token) => {
    const source = decoded.get(token);
    decoded.delete(token);
    failed.delete(token);
    if (source && source.close) source.close();
  };
  Module.ostrenaDecodeError = (token) => {
    const reason = failed.get(token) || "";
    failed.delete(token);
    return reason;
  };
})();
