// Makes sure navigator.language is a valid language tag before the interpreter loads:
// WebKitGTK workers report "C" under a C locale, and the interpreter's date formatting then
// throws while it starts.
export const FALLBACK_LANGUAGE = 'ar';

export function isValidLanguageTag(tag) {
  if (typeof tag !== 'string' || tag === '') return false;
  try {
    return Intl.getCanonicalLocales(tag).length === 1;
  } catch {
    return false;
  }
}

export function ensureLanguageTag(nav) {
  if (!nav || isValidLanguageTag(nav.language)) return;
  Object.defineProperty(nav, 'language', { value: FALLBACK_LANGUAGE, configurable: true });
}
