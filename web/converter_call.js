// One call of a converter of converters_wasm.js: the text and the file's
// bytes placed in the module's memory, each NUL-ended, and its answer (a byte
// 1 when done, the 32-bit length at 4, the output from 8) read back and
// freed. Shared by the page and the converters' worker.
'use strict';

self.korvelConverterCall = (function () {
  const HEADER_SIZE = 8;
  const encoder = new TextEncoder();

  // `bytes` in the module's memory with a NUL after them, or 0.
  const place = (module, bytes) => {
    const at = module._malloc(bytes.length + 1);
    if (at === 0) return 0;
    module.HEAPU8.set(bytes, at);
    module.HEAPU8[at + bytes.length] = 0;
    return at;
  };

  // Whether it was done, and its output or the tool's message.
  return (module, functionName, text, bytes) => {
    const textAt = place(module, encoder.encode(text));
    const bytesAt = place(module, bytes);
    try {
      const answer = textAt && bytesAt ? module[functionName](textAt, bytesAt, bytes.length) : 0;
      if (answer === 0) throw new Error('not enough memory for the conversion');
      const size = module.HEAPU32[(answer + 4) >> 2];
      const output = module.HEAPU8.slice(answer + HEADER_SIZE, answer + HEADER_SIZE + size);
      const done = module.HEAPU8[answer] === 1;
      module._free(answer);
      return { done, output };
    } finally {
      module._free(textAt);
      module._free(bytesAt);
    }
  };
})();
