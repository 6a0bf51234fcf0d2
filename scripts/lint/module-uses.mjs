// An ESLint plugin that only watches: while the lint walks the files, it notes what each module
// exports (and whether the module itself uses each name) and which names each file takes from
// which module, so that the lint can name the dead exports once the walk is over. It reports
// nothing itself.
import { dirname, resolve } from 'node:path';

export const exportsByModule = new Map(); // absolute path -> Map(name -> { line, usedHere })
export const usesByModule = new Map(); // absolute path -> Set of names taken, '*' for all

function noteUse(fromFile, specifier, name) {
  if (typeof specifier !== 'string' || !specifier.startsWith('.')) return;
  const target = resolve(dirname(fromFile), specifier);
  if (!usesByModule.has(target)) usesByModule.set(target, new Set());
  usesByModule.get(target).add(name);
}

// The names read from a module object bound to `variable`: `ns.name` and `const { name } = ns`;
// any other use of it (passed on, iterated) counts as using every export.
function namesReadFrom(variable) {
  const names = [];
  for (const reference of variable?.references ?? []) {
    const node = reference.identifier;
    const parent = node.parent;
    if (parent.type === 'MemberExpression' && parent.object === node && !parent.computed) {
      names.push(parent.property.name);
    } else if (parent.type === 'VariableDeclarator' && parent.init === node && parent.id.type === 'ObjectPattern') {
      names.push(...patternNames(parent.id));
    } else if (!(parent.type === 'VariableDeclarator' && parent.id === node)) {
      return ['*'];
    }
  }
  return names;
}

function patternNames(pattern) {
  if (pattern.properties.some((property) => property.type === 'RestElement' || property.computed)) return ['*'];
  return pattern.properties.map((property) => property.key.name ?? property.key.value);
}

// `await import('./x.js')` as a whole: destructured, bound to a name, read as a member, or other.
function dynamicImportNames(node, scopeOf) {
  let outer = node.parent.type === 'AwaitExpression' ? node.parent : node;
  const parent = outer.parent;
  if (parent.type === 'MemberExpression' && parent.object === outer && !parent.computed) return [parent.property.name];
  if (parent.type === 'VariableDeclarator' && parent.init === outer) {
    if (parent.id.type === 'ObjectPattern') return patternNames(parent.id);
    if (parent.id.type === 'Identifier') {
      const variable = scopeOf(parent).set.get(parent.id.name) ?? null;
      return namesReadFrom(variable);
    }
  }
  return ['*'];
}

const collect = {
  meta: { type: 'problem', schema: [] },
  create(context) {
    const file = context.filename;
    const source = context.sourceCode;
    const exported = new Map();
    exportsByModule.set(file, exported);
    const scopeOf = (node) => {
      for (let scope = source.getScope(node); scope; scope = scope.upper) {
        if (scope.set.size) return scope;
      }
      return source.getScope(node);
    };
    // Whether the module reads the exported binding itself, beyond declaring and exporting it.
    // (A function's declared variables include its parameters: only its own name counts.)
    const usedHere = (declaration, name) =>
      source.getDeclaredVariables(declaration).some((variable) =>
        variable.name === name &&
        variable.references.some((reference) => !reference.init && reference.identifier.parent.type !== 'ExportSpecifier'),
      );
    const note = (name, node, used) => exported.set(name, { line: node.loc.start.line, usedHere: used });
    return {
      ImportDeclaration(node) {
        const specifier = node.source.value;
        if (node.specifiers.length === 0) noteUse(file, specifier, '*side-effect');
        for (const item of node.specifiers) {
          if (item.type === 'ImportDefaultSpecifier') noteUse(file, specifier, 'default');
          else if (item.type === 'ImportSpecifier') noteUse(file, specifier, item.imported.name ?? item.imported.value);
          else {
            const [variable] = source.getDeclaredVariables(item);
            for (const name of namesReadFrom(variable)) noteUse(file, specifier, name);
          }
        }
      },
      ImportExpression(node) {
        if (node.source.type !== 'Literal') return;
        for (const name of dynamicImportNames(node, scopeOf)) noteUse(file, node.source.value, name);
      },
      ExportNamedDeclaration(node) {
        if (node.source) {
          for (const item of node.specifiers) noteUse(file, node.source.value, item.local.name ?? item.local.value);
        }
        const declaration = node.declaration;
        if (declaration?.id) note(declaration.id.name, node, usedHere(declaration, declaration.id.name));
        for (const declarator of declaration?.declarations ?? []) {
          if (declarator.id.type === 'Identifier') note(declarator.id.name, node, usedHere(declarator, declarator.id.name));
        }
        // `export { name }`: the module's own binding, which its other references show.
        for (const item of node.source ? [] : node.specifiers) {
          const variable = source.getScope(node).set.get(item.local.name);
          const used = variable?.references.some((reference) => reference.identifier.parent.type !== 'ExportSpecifier');
          note(item.exported.name ?? item.exported.value, node, Boolean(used));
        }
      },
      ExportDefaultDeclaration(node) {
        note('default', node, false);
      },
      ExportAllDeclaration(node) {
        noteUse(file, node.source.value, '*');
      },
    };
  },
};

export const moduleUsesPlugin = { rules: { collect } };
