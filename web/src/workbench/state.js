// The workbench's in-memory records: the documents and editor settings, the panel layout,
// the single values of its lifetime, its constants and the three sample documents it opens
// with. Nothing here is stored in the page; everything starts afresh with each page load.
import { stripDiacritics } from '../language/diacritics.js';
import { workbenchState } from '../page/state.js';

export { READY_TEXT, layoutState, workbenchRuntime, workbenchState } from '../page/state.js';

export const APP_VERSION = '0.1.0';
export const FEATURE_PENDING_TEXT = 'هذه الميزة قيد التطوير.';
export const FOCUS_ZOOM = 170;
export const ZOOM_STEP = 10;
export const WHEEL_ZOOM_STEP = 5;
export const AUTOSAVE_INTERVAL_MS = 30000;

const lines = (...rows) => rows.join('\n');

// The documents the workbench opens with. Each starts with the modified mark; none is a
// welcome document. Paths are null: they live nowhere on disk.
export const initialTabSamples = [
  {
    id: 'main',
    name: 'الدرس_الاول.بايثون',
    content: 'اطبع("البرمجة صارت بالعربي")',
  },
  {
    id: 'helpers',
    name: 'الدرس_الثاني.بايثون',
    content: lines(
      'عرف جمع(أ, ب):',
      '    أرجع أ + ب',
      '',
      'عرف تقسيم(أ, ب):',
      '    إذا ب == 0:',
      '        ارفع ValueError("لا يمكن القسمة على صفر")',
      '    أرجع أ / ب',
      '',
    ),
  },
  {
    id: 'tests',
    name: 'الدرس_الثالث.بايثون',
    content: lines(
      'لكل رقم في نطاق(1, 4):',
      '    اطبع("الاختبار", رقم)',
      '',
      'طالما صحيح:',
      '    اطبع("تم تشغيل الكود...")',
      '    أوقف',
      '',
    ),
  },
].map((sample) => ({
  ...sample,
  content: stripDiacritics(sample.content),
  path: null,
  isNew: true,
  modified: true,
}));

// The workbench opens with the samples; the record itself lives below every area.
workbenchState.files.push(...initialTabSamples);

export function findFile(id) {
  return workbenchState.files.find((file) => file.id === id);
}

export function activeFile() {
  return findFile(workbenchState.activeFileId);
}
