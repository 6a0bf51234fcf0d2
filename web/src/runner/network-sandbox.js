// The network sandbox: the request object, the socket and script import are replaced for
// good by stand-ins that throw. fetch stays, for the page's own requests.
import { NETWORK_BLOCKED_MESSAGE, SCRIPT_IMPORT_BLOCKED_MESSAGE, SOCKET_BLOCKED_MESSAGE } from './run-limits.js';

const BLOCKED = [
  ['XMLHttpRequest', NETWORK_BLOCKED_MESSAGE],
  ['WebSocket', SOCKET_BLOCKED_MESSAGE],
  ['importScripts', SCRIPT_IMPORT_BLOCKED_MESSAGE],
];

function blockedFacility(message) {
  // A plain function throws both when called and when constructed.
  return function blocked() {
    throw new Error(message);
  };
}

export function installNetworkSandbox(scope = globalThis) {
  for (const [name, message] of BLOCKED) {
    Object.defineProperty(scope, name, {
      value: blockedFacility(message),
      writable: false,
      configurable: false,
      enumerable: false,
    });
  }
}
