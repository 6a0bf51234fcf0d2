// The front-end build and its narration files in one node process, so that a start with
// nothing changed pays node's own start-up once.
import { buildWebIfChanged } from './build-web.mjs';
import { makeNarration } from './make-narration.mjs';

const built = buildWebIfChanged();
const count = await makeNarration();
console.log(`front-end ${built ? 'built' : 'up to date'} in build/web; narration: ${count} files`);
