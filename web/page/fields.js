// What the parameter fields take, as the desktop program's fields do. A
// typed character passes the numeric key filter of the filtered fields; a
// paste or a drop is inserted whole and unfiltered, line breaks and all
// (the four dopant fields are one-line text areas so that they can hold
// them); Enter inserts nothing.

// The numeric key filter, judging the first character of what one key
// types: a character below 0x21 or beyond ASCII (whose code page 932 byte
// is 0x80 or more), a digit or the full stop passes; any other is dropped.
function passesKeyFilter(typed) {
  const code = typed.codePointAt(0);
  return code < 0x21 || code >= 0x80 || (code >= 0x30 && code <= 0x39) || code === 0x2e;
}

const lineBreaks = ['insertLineBreak', 'insertParagraph'];

export function connectFields(fields, filtered) {
  for (const field of fields) {
    field.addEventListener('beforeinput', (event) => {
      const typedAndFiltered = event.inputType === 'insertText' && event.data && filtered.includes(field);
      if (lineBreaks.includes(event.inputType) || (typedAndFiltered && !passesKeyFilter(event.data))) event.preventDefault();
    });
    // A one-line area scrolled to a later line shows its first line again.
    field.addEventListener('blur', () => { field.scrollTop = 0; });
  }
}
