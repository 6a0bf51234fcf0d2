// Arabic-Indic numerals for the numbers the learning views show.

const ARABIC_INDIC = ['١', '٢', '٣', '٤', '٥', '٦', '٧', '٨', '٩', '١٠'];

// 1 to 10 in Arabic-Indic numerals; every other value unchanged (so it shows in Western digits).
export function toArabicIndicNumber(n) {
  return Number.isInteger(n) && n >= 1 && n <= ARABIC_INDIC.length ? ARABIC_INDIC[n - 1] : n;
}

const ARABIC_INDIC_DIGITS = '٠١٢٣٤٥٦٧٨٩';

// Every Western digit of the number's text as its Arabic-Indic digit.
export function arabicIndicDigits(number) {
  return String(number).replace(/[0-9]/g, (digit) => ARABIC_INDIC_DIGITS[Number(digit)]);
}
