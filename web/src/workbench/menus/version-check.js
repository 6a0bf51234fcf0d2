// The Help menu's version check: asks the product server which version is current and shows
// the update badge when the answer names another version or demands an update. A page
// served from a development origin (the application's own ends in ".localhost") asks nothing.
import { domRefs } from '../state/dom-refs.js';
import { APP_VERSION } from '../state/state.js';
import { showError, showInfo } from '../terminal/terminal.js';

const settings = typeof __APP_SETTINGS__ === 'undefined' ? {} : __APP_SETTINGS__;
export const API_BASE = `${settings.API_BASE_URL ?? ''}/api/v1`;

// Scheme, host and port as one text; location.origin can read "null" under a custom scheme.
function pageOrigin() {
  return `${window.location.protocol}//${window.location.host}`;
}

// Fixed once, when the module loads.
export const isDevOrigin = pageOrigin().includes('localhost') || pageOrigin().includes('127.0.0.1');

export function detectOsType() {
  const agent = (navigator.userAgent ?? '').toLowerCase();
  if (agent.includes('windows')) return 'windows';
  if (agent.includes('macintosh') || agent.includes('mac os')) return 'mac';
  if (agent.includes('linux')) return 'linux';
  return 'all';
}

const isObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// The reply's members may stand at the top level or inside `data`.
function replyVersion(reply) {
  if (!isObject(reply)) return '';
  if (typeof reply.version === 'string' && reply.version !== '') return reply.version;
  const nested = isObject(reply.data) ? reply.data.version : undefined;
  return typeof nested === 'string' ? nested : '';
}

function replyForcesUpdate(reply) {
  if (!isObject(reply)) return false;
  return reply.force_update === true || (isObject(reply.data) && reply.data.force_update === true);
}

export function showUpdateNotice(version) {
  const badge = domRefs.updateBadge;
  if (!badge) return;
  badge.textContent = version ? `تحديث ${version}` : 'تحديث متاح';
  badge.classList.remove('hidden');
}

// Versions are compared as texts: an older one counts as an update too.
export function applyVersionReply(reply) {
  const version = replyVersion(reply);
  if (replyForcesUpdate(reply) || (version !== '' && version !== APP_VERSION)) showUpdateNotice(version);
}

// Answers the reply, or nothing on a development origin or a 404; fails on every other
// failure, after a console warning.
export async function checkForUpdates() {
  if (isDevOrigin) return undefined;
  try {
    const url = new URL(`${API_BASE}/version`);
    url.searchParams.set('v', APP_VERSION);
    url.searchParams.set('os', detectOsType());
    const response = await fetch(url.href);
    if (response.status === 404) return undefined;
    if (!response.ok) throw new Error(`HTTP status ${response.status}`);
    const reply = await response.json();
    applyVersionReply(reply);
    return reply;
  } catch (error) {
    console.warn('فشل التحقق من التحديثات:', error);
    throw error;
  }
}

// The terminal line follows the version alone; the force flag only shows the badge.
export async function checkForUpdatesFromMenu() {
  let reply;
  try {
    reply = await checkForUpdates();
  } catch {
    showError('تعذر التحقق من التحديثات. حاول مرة أخرى.');
    return;
  }
  const version = replyVersion(reply);
  if (version !== '' && version !== APP_VERSION) {
    showUpdateNotice(version);
    showInfo(`تم العثور على تحديث: الإصدار ${version}`);
  } else {
    showInfo('لا يوجد تحديث متاح حاليا');
  }
}
