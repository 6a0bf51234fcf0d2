// The front-end module. Runs once the document is parsed. The order of these imports is the
// page's start-up order: each area's wiring module registers its window `load` listener as
// it is evaluated, and load listeners run in the order they were registered.
import './language/index.js'; // publishes the keyword overlay before any code viewer exists
import './learning/index.js'; // the learning system sets itself up at once
import './runner/index.js'; // the runner's installation: second load listener
import './workbench/index.js'; // interpreter start and workbench boot: third load listener
import './loader.js'; // loader removal: the last load listener
