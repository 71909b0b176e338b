// The files panel's whole-file conversions, away from the page so that it
// stays alive however long they take: each message ({ functionName, text,
// bytes }) is answered with { done, output } or { error }.
'use strict';
/* global importScripts, KorvelConverters */

importScripts('converter_call.js', 'converters_wasm.js');
const converters = KorvelConverters();

self.onmessage = ({ data }) => {
  converters.then((module) => {
    const { done, output } = self.korvelConverterCall(module, data.functionName, data.text, data.bytes);
    self.postMessage({ done, output }, [output.buffer]);
  }).catch((error) => self.postMessage({ error: error.message }));
};
