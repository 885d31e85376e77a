// Text to code page 932 and back. The browser's decoder of Shift_JIS is Windows'
// code page 932 (the WHATWG index), so the encoder is its inverse: for a
// character with several codes the first, apart from the NEC-selected IBM
// rows 0xED and 0xEE, whose characters are encoded in the IBM rows 0xFA to
// 0xFC, as Windows does. A character outside the code page becomes the
// code page's substitute 0xFC 0xFC, as the desktop's converter writes it.

const decoder = new TextDecoder('shift_jis');
let table = null;

function isLead(byte) {
  return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

function buildTable() {
  const codes = new Map();
  const pair = new Uint8Array(2);
  for (let lead = 0x81; lead <= 0xfc; ++lead) {
    if (!isLead(lead) || lead === 0xed || lead === 0xee) continue;
    for (let trail = 0x40; trail <= 0xfc; ++trail) {
      if (trail === 0x7f) continue;
      pair[0] = lead;
      pair[1] = trail;
      const text = decoder.decode(pair);
      if (text.length === 1 && text !== '\ufffd' && !codes.has(text)) codes.set(text, (lead << 8) | trail);
    }
  }
  for (let byte = 0xa1; byte <= 0xdf; ++byte) codes.set(String.fromCharCode(0xff61 + byte - 0xa1), byte);
  return codes;
}

export function encodeCp932(text) {
  table ??= buildTable();
  const bytes = [];
  for (const character of text) {
    const code = character.codePointAt(0);
    if (code < 0x80) {
      bytes.push(code);
      continue;
    }
    const mapped = table.get(character);
    if (mapped === undefined) bytes.push(0xfc, 0xfc);
    else if (mapped > 0xff) bytes.push(mapped >> 8, mapped & 0xff);
    else bytes.push(mapped);
  }
  return new Uint8Array(bytes);
}

// Code page 932 bytes to text, as the browser's decoder reads them.
export function decodeCp932(bytes) {
  return decoder.decode(bytes);
}
