// The containers whose repr is under way, as the interpreter keeps them so that a container
// that holds itself shows [...]: its own kept every container whose repr an exception cut
// short, so once an item's __repr__ had raised, its list printed as [...] from then on. Here
// each entry notes how many Python frames were open when its repr began; an exception that a
// frame catches or leaves by cut short every repr begun at that depth or deeper.
import { replaceFunction } from './builtin-print.js';

export function installReprUnderWay(B) {
  const _b_ = B.builtins;
  const underWay = new Map(); // id of the container -> the frame depth its repr began at
  const depth = () => B.frame_obj?.count ?? 0;
  // The depth of the frame that meets the exception: after JavaScript's stack ran out, frames
  // the exception left may still stand above it.
  const depthOf = (frame) => {
    for (let open = B.frame_obj; open; open = open.prev) {
      if (open.frame === frame) return open.count;
    }
    return depth();
  };
  B.repr = {
    // true: the container's repr is under way already.
    enter(obj) {
      const id = _b_.id(obj);
      if (underWay.has(id)) return true;
      underWay.set(id, depth());
      if (underWay.size > B.recursion_limit) {
        underWay.clear();
        throw _b_.RecursionError.$factory('maximum recursion depth exceeded while getting the repr of an object');
      }
      return false;
    },
    leave(obj) {
      underWay.delete(_b_.id(obj));
    },
  };
  const setException = B.set_exc;
  replaceFunction(B, 'set_exc', function set_exc(...args) {
    const at = depthOf(args[1]);
    for (const [id, begun] of underWay) {
      if (begun >= at) underWay.delete(id);
    }
    return setException.apply(this, args);
  });
}
