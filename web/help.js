// KORVEL's page: the Help panel. How a model is typed, stage by stage, with
// the README's first model (docs/korvel/first-model.keys) as the example; the
// commands with their summaries, from the command table's rows
// (window.korvelCommands, made from docs/commands.json at build time); and the
// page's keys. Opened at the start unless a lesson plays. Loaded after lessons.js.
'use strict';

(function () {
  // The first model, each line typed with what it means.
  const STAGES = [
    ['At the start menu', 'KORVEL asks where the model comes from: K types one, F loads a model file '
      + '(an example\'s button under Files puts one into the folder; then F and its name, as `FIRST.MOD`), '
      + 'N goes on with the present model.',
    [['K', 'model input with the keyboard']]],
    ['1. Structure', 'One block a line: `number,TYPE,input,input,...;comment`. An input typed with a '
      + '"-" is subtracted, the others are added. An empty line ends the structure; the blocks are '
      + 'then sorted into the order they are computed.',
    [['1,CON', 'block 1 is a constant'], ['2,INT,1,-3', 'block 2 integrates block 1 minus block 3'],
      ['3,GAI,2', 'block 3 is a gain fed by block 2'], ['', 'an empty line ends the structure']]],
    ['2. Parameters', '`number,P1,P2,...` for each block that has parameters (the Block reference '
      + 'names them); an empty line ends them.',
    [['1,1', 'the constant is 1'], ['3,0.5', 'the gain is 0.5'], ['', 'an empty line ends the parameters']]],
    ['3. Plot entries', '`block,minimum,maximum`: the first entry is X, the horizontal axis (block 0 '
      + 'is the time), then Y1 to Y4; an empty line leaves a Y entry unused.',
    [['0,0,10', 'X: the time from 0 to 10'], ['2,0,2.5', 'Y1: block 2 from 0 to 2.5'],
      ['', 'Y2 unused'], ['', 'Y3 unused'], ['', 'Y4 unused']]],
    ['4. Timing', '`DELTA,FINAL TIME`: the step of the simulation and the time it ends. A run '
      + 'outputs every n-th step when its command ends with `:n` (`SN:20`); the blank stops it.',
    [['0.05,10', 'DELTA 0.05, FINAL TIME 10']]],
    ['Then commands', 'At `GIVE COMMAND(H=HELP):` two-character commands run, list, change and save '
      + 'the model (all of them below).',
    [['SD', 'run it, drawn in the picture; RETURN goes back to the text'],
      ['SN:20', 'run it again with a numeric table of every 20th step'],
      ['DF', 'save the model in a model file (its name is asked)'], ['A', 'leave KORVEL (answer Y)']]],
  ];
  const PAGE_KEYS = [
    ['RETURN or a click on the picture', 'goes back from the picture to the text'],
    ['the blank (space bar)', 'stops a run'],
    ['Ctrl+C with text selected, or Ctrl+Shift+C', 'copies the selected text'],
    ['Ctrl+V or Ctrl+Shift+V', 'pastes: whole lines, as if typed at the prompts'],
  ];

  const help = document.getElementById('help-text');
  const add = (parent, tag, text) => {
    const node = document.createElement(tag);
    text.split('`').forEach((part, k) => {
      if (k % 2 === 0) { node.append(part); return; }
      const code = document.createElement('code');
      code.textContent = part;
      node.append(code);
    });
    parent.append(node);
    return node;
  };
  // A table of [typed, meaning] rows; `typed` shown as code, an empty line as "(empty line)".
  const table = (rows, id) => {
    const body = document.createElement('tbody');
    for (const [typed, meaning] of rows) {
      const row = body.insertRow();
      const cell = row.insertCell();
      if (typed === '') cell.textContent = '(empty line)';
      else add(cell, 'code', typed);
      row.insertCell().textContent = meaning;
    }
    const element = document.createElement('table');
    if (id) element.id = id;
    element.append(body);
    help.append(element);
    return element;
  };

  add(help, 'h3', 'Typing a model');
  add(help, 'p', 'The model of the README, a constant driving an integrator with negative feedback '
    + 'through a gain (dy/dt = 1 - 0.5 y, settling at 2), is typed in four stages, each line ended by RETURN:');
  for (const [title, text, lines] of STAGES) {
    add(help, 'h3', title);
    add(help, 'p', text);
    table(lines).classList.add('typed');
  }
  add(help, 'h3', 'Commands');
  add(help, 'p', 'A run command may end with `:n` (every n-th step is output); `P` as third letter sends '
    + 'tables and listings to the printer file.');
  table((window.korvelCommands || []).map((row) => [row.syntax, row.summary]), 'help-commands');
  add(help, 'h3', 'Keys of this page');
  table(PAGE_KEYS, 'help-keys');

  // Open for a newcomer; a lesson has its own explanation beside the terminal.
  document.getElementById('help').open = document.getElementById('lesson').hidden;
})();
