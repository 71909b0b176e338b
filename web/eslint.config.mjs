// ESLint for the pages' scripts (scripts/run_eslint.sh). They are classic scripts, loaded in
// order by their pages and sharing a few globals; the generated ones (examples.js, blocks.js,
// the WebAssembly loaders) are written into the build folder and never linted.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['node_modules/**'] },
  js.configs.recommended,
  {
    files: ['*.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'script',
      // Terminal is the terminal component's (xterm.js) global.
      globals: { ...globals.browser, Terminal: 'readonly' },
    },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
      'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none' }],
      'no-shadow': 'error',
      strict: ['error', 'global'],
    },
  },
  {
    files: ['eslint.config.mjs'],
    languageOptions: { sourceType: 'module' },
  },
];
