// A document of typical learner lines for the editor benchmarks; every 40th one wraps over a
// few visual lines.
export function learnerDocument(lines) {
  const rows = [];
  for (let i = 0; i < lines; i += 1) {
    if (i % 40 === 39) rows.push(`اطبع("${'سطر طويل يلتف '.repeat(20)}")`);
    else if (i % 4 === 0) rows.push(`عرف دالة_${i}(أ, ب):`);
    else rows.push(`    إذا أ > ${i}: اطبع(أ + ب)`);
  }
  return rows.join('\n');
}
