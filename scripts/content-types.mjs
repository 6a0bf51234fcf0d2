// The content type of an answer, read from config/content-types.json by the same steps as the
// desktop host's asset_content_type, so the page tests are served with the host's types.
import { readFileSync } from 'node:fs';

const HEX = /^[0-9A-Fa-f]{2}( [0-9A-Fa-f]{2})*$/;

function hexBytes(text, where) {
  if (typeof text !== 'string' || !HEX.test(text)) {
    throw new Error(`content types: ${where} is not space-separated hex bytes: ${JSON.stringify(text)}`);
  }
  return Uint8Array.from(text.split(' '), (pair) => parseInt(pair, 16));
}

function parsePart(part, where) {
  const bytes = hexBytes(part.hex, `${where}.hex`);
  const mask = part.mask === undefined ? null : hexBytes(part.mask, `${where}.mask`);
  if (!Number.isInteger(part.offset) || part.offset < 0) throw new Error(`content types: ${where}.offset is not a whole number`);
  if (mask && mask.length !== bytes.length) throw new Error(`content types: ${where}.mask is not as long as its hex`);
  return { offset: part.offset, bytes, mask };
}

// The file's rules with their byte strings decoded.
export function parseContentTypeRules(json) {
  for (const member of ['signatures', 'extensions', 'fallback']) {
    if (json[member] === undefined) throw new Error(`content types: ${member} is missing`);
  }
  return {
    extensionOnly: json.extensionOnly ?? [],
    signatures: json.signatures.map((signature, i) => {
      // A signature with nothing to match would match every answer.
      if (!signature.bytes?.length) throw new Error(`content types: signatures[${i}] has no bytes to match`);
      return {
        type: signature.type,
        bytes: signature.bytes.map((part, k) => parsePart(part, `signatures[${i}].bytes[${k}]`)),
        unless: (signature.unless ?? []).map((part, k) => parsePart(part, `signatures[${i}].unless[${k}]`)),
      };
    }),
    extensions: new Map(Object.entries(json.extensions)),
    fallback: json.fallback,
  };
}

export const CONTENT_TYPE_RULES = parseContentTypeRules(
  JSON.parse(readFileSync(new URL('../config/content-types.json', import.meta.url), 'utf8')),
);

function partMatches(data, { offset, bytes, mask }) {
  if (data.length < offset + bytes.length) return false;
  for (let i = 0; i < bytes.length; i++) {
    const byte = data[offset + i];
    if ((mask ? byte & mask[i] : byte) !== bytes[i]) return false;
  }
  return true;
}

function sniffedType(rules, data) {
  const found = rules.signatures.find((s) => s.bytes.every((p) => partMatches(data, p)) && !s.unless.some((p) => partMatches(data, p)));
  return found?.type;
}

function typeFromExtension(rules, path) {
  const dot = path.lastIndexOf('.');
  if (dot < 0) return rules.fallback;
  // Only ASCII letters fold, as in the host.
  const extension = path.slice(dot + 1).replace(/[A-Z]/g, (c) => c.toLowerCase());
  return rules.extensions.get(extension) ?? rules.fallback;
}

// path: the requested path (not the file that answers it); data: the answer's bytes.
export function contentType(path, data, rules = CONTENT_TYPE_RULES) {
  if (!rules.extensionOnly.some((ending) => path.endsWith(ending))) {
    const sniffed = sniffedType(rules, data);
    // A signature that only tells text from binary leaves the kind of text to the extension.
    if (sniffed !== undefined && sniffed !== 'text/plain') return sniffed;
  }
  return typeFromExtension(rules, path);
}
