// The record of a failed run (an ErrorInfo with rawError), its report, and the plain copy of
// a record that crosses from the interpreter's worker to the page.
import { UNKNOWN_ERROR_TEXT as UNKNOWN_ERROR_REPORT } from '../../page/terminal-lines.js';

const DEFAULT_TYPE = 'خطأ';
const LOCATION_FIELDS = ['lineno', 'offset', 'end_lineno', 'end_offset', 'text'];
// Elements 1 to 5 of a syntax error's details, in the order they stand there.
const DETAIL_FIELDS = ['lineno', 'offset', 'text', 'end_lineno', 'end_offset'];

function isNone(value) {
  return typeof value === 'object' && value !== null && value.__class__?.__name__ === 'NoneType';
}

// Absent, null, false, zero, an empty text, or the interpreter's None.
function isEmpty(value) {
  return value === undefined || value === null || value === false || value === 0 || value === ''
    || Number.isNaN(value) || isNone(value);
}

// An args value read as a list; null when it gives none.
function asList(value) {
  if (Array.isArray(value)) return value; // interpreter tuples are arrays too
  if (value && typeof value === 'object') {
    if (value.__class__?.__name__ === 'tuple') return Array.from(value);
    return Object.values(value);
  }
  return null;
}

export function extractRunErrorInfo(raised, source) {
  if (isEmpty(raised)) return null;
  const error = isEmpty(raised.$js_exc) ? raised : raised.$js_exc;
  const record = {
    type: DEFAULT_TYPE,
    message: '',
    lineno: null,
    offset: null,
    end_lineno: null,
    end_offset: null,
    text: '',
    traceback: null,
    rawError: raised,
  };
  if (typeof error !== 'object' && typeof error !== 'function') {
    // A thrown text or number carries no fields.
    return fillTextFromSource(record, source);
  }
  if (error.__class__) record.type = error.__class__.__name__ || DEFAULT_TYPE;
  else if (!isEmpty(error.name)) record.type = error.name;
  if (!isEmpty(error.msg)) record.message = error.msg;
  else if (!isEmpty(error.message)) record.message = error.message;
  for (const field of LOCATION_FIELDS) {
    if (error[field] !== undefined) record[field] = error[field];
  }
  try {
    if (!isEmpty(error.args)) {
      const args = asList(error.args);
      if (args && args.length >= 1 && record.message === '' && typeof args[0] === 'string') record.message = args[0];
      if (args && args.length >= 2) {
        const details = asList(args[1]);
        if (details) {
          DETAIL_FIELDS.forEach((field, index) => {
            if (details[index + 1] !== undefined) record[field] = details[index + 1];
          });
        }
      }
    }
  } catch {
    // The fields keep what they held.
  }
  if (!isEmpty(error.__traceback__)) record.traceback = error.__traceback__;
  return fillTextFromSource(record, source);
}

function fillTextFromSource(record, source) {
  if (!isEmpty(record.text) || typeof source !== 'string' || source === '') return record;
  const lines = source.split('\n');
  const { lineno } = record;
  if (Number.isInteger(lineno) && lineno >= 1 && lineno <= lines.length) record.text = lines[lineno - 1];
  return record;
}

export function formatRunError(record, source, formatter) {
  if (!record) return UNKNOWN_ERROR_REPORT;
  if (formatter) return formatter.formatPythonError(record, source, true);
  const message = typeof record.message === 'string' && record.message !== '' ? record.message : 'غير معروف';
  return `خطأ: ${message}`;
}

function plainNumber(value) {
  return typeof value === 'number' ? value : null;
}

function plainText(value, fallback) {
  if (typeof value === 'string') return value;
  if (value === null || value === undefined || isNone(value)) return fallback;
  return String(value);
}

// A copy of a record that holds no live object of the interpreter: None becomes null, the
// traceback becomes what describeTraceback makes of it, the raised error its name and message.
export function plainErrorRecord(record, describeTraceback = () => null) {
  if (!record) return null;
  let traceback = null;
  if (record.traceback !== null && record.traceback !== undefined) {
    try {
      traceback = describeTraceback(record.traceback);
    } catch {
      traceback = null;
    }
  }
  const type = plainText(record.type, DEFAULT_TYPE);
  const message = plainText(record.message, '');
  return {
    type,
    message,
    lineno: plainNumber(record.lineno),
    offset: plainNumber(record.offset),
    end_lineno: plainNumber(record.end_lineno),
    end_offset: plainNumber(record.end_offset),
    text: plainText(record.text, null),
    traceback,
    rawError: { name: type, message },
  };
}
