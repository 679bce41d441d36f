// Reading what the tests look at: PNG screenshots and Linux console fonts.
import fs from "node:fs";
import zlib from "node:zlib";

// An 8-bit RGB or RGBA PNG, as the browser's screenshots are: { width, height, pixel(x, y) -> [r, g, b] }.
export function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("latin1", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error("only 8-bit, non-interlaced PNG");
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error("only RGB or RGBA PNG");
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + i] = (line[i] + predicted) & 255;
    }
  }
  return {
    width,
    height,
    pixel: (x, y) => [...pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3)],
  };
}

// A PSF1 console font: { height, lit(character, x, y) }.
export function readConsoleFont(file) {
  const data = zlib.gunzipSync(fs.readFileSync(file));
  if (data[0] !== 0x36 || data[1] !== 0x04) throw new Error(`${file} is not a PSF1 font`);
  const mode = data[2], height = data[3];
  const glyphs = mode & 1 ? 512 : 256;
  const glyphOf = new Map();
  if (mode & 6) {
    let at = 4 + glyphs * height;
    for (let glyph = 0; glyph < glyphs; ++glyph) {
      let sequence = false;
      for (; at + 1 < data.length; at += 2) {
        const code = data.readUInt16LE(at);
        if (code === 0xffff) break;
        if (code === 0xfffe) sequence = true;
        if (!sequence && !glyphOf.has(code)) glyphOf.set(code, glyph);
      }
      at += 2;
    }
  } else {
    for (let code = 0; code < 256; ++code) glyphOf.set(code, code);
  }
  return {
    height,
    lit(character, x, y) {
      const glyph = glyphOf.get(character.charCodeAt(0));
      return glyph !== undefined && ((data[4 + glyph * height + y] >> (7 - x)) & 1) === 1;
    },
  };
}
