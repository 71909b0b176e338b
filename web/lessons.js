// KORVEL's page: the examples' lessons. korvel.html?lesson=NAME plays one step
// by step beside the terminal, with its explanation and stored diagram; the
// Lessons list links them all. A step is one command with the lines of its
// dialogue (each of the model's stages counts as one), named in
// examples/lessons/NAME.md by the first line it types. Loaded after korvel.js.
'use strict';

(function () {
  const element = (id) => document.getElementById(id);
  const decoder = new TextDecoder();
  const hexBytes = (hex) => Uint8Array.from(hex.match(/../g) || [], (pair) => parseInt(pair, 16));

  // NAME.md: a "# title" line, the "Shows:", "Writes:" and (if any) "Reads:"
  // lines, paragraphs, and under "## Steps" one "- `first line`: what it does"
  // line per step.
  const readExplanation = (markdown) => {
    const lesson = { title: '', shows: '', writes: [], reads: [], paragraphs: [], steps: [] };
    const fields = { 'Shows: ': (text) => { lesson.shows = text; },
                     'Writes: ': (text) => { lesson.writes = text.split(/\s+/); },
                     'Reads: ': (text) => { lesson.reads = text.split(/\s+/); } };
    let paragraph = [];
    let inSteps = false;
    const endParagraph = () => {
      if (paragraph.length > 0 && !inSteps) lesson.paragraphs.push(paragraph.join(' '));
      paragraph = [];
    };
    for (const line of markdown.split(/\r?\n/)) {
      const field = Object.keys(fields).find((name) => line.startsWith(name));
      const step = /^- `([^`]*)`: (.*)$/.exec(line);
      if (line.startsWith('# ')) lesson.title = line.slice(2);
      else if (field) fields[field](line.slice(field.length));
      else if (line === '## Steps') { endParagraph(); inSteps = true; }
      else if (inSteps && step) lesson.steps.push({ first: step[1], caption: step[2] });
      else if (line.trim() === '') endParagraph();
      else paragraph.push(line.trim());
    }
    endParagraph();
    return lesson;
  };

  // The keys cut where each step's first line comes, in order; null when a
  // step is not found or the first does not begin the keys.
  const cutIntoSteps = (keys, steps) => {
    const lines = keys.split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    const starts = [];
    let at = 0;
    for (const step of steps) {
      while (at < lines.length && lines[at] !== step.first) at += 1;
      if (at === lines.length) return null;
      starts.push(at);
      at += 1;
    }
    if (starts[0] !== 0) return null;
    return steps.map((step, k) => ({
      caption: step.caption, first: step.first,
      text: `${lines.slice(starts[k], k + 1 < starts.length ? starts[k + 1] : lines.length).join('\n')}\n`,
    }));
  };

  const lessons = (window.korvelLessonTexts || []).map(({ name, explanation, keys }) => {
    const lesson = readExplanation(decoder.decode(hexBytes(explanation)));
    lesson.name = name;
    lesson.played = cutIntoSteps(decoder.decode(hexBytes(keys)), lesson.steps);
    return lesson;
  });

  // Text with its `code` spans set as code.
  const withCode = (parent, text) => {
    text.split('`').forEach((part, k) => {
      if (k % 2 === 0) { parent.append(part); return; }
      const code = document.createElement('code');
      code.textContent = part;
      parent.append(code);
    });
    return parent;
  };
  const made = (tag, text) => withCode(document.createElement(tag), text || '');

  const asked = new URLSearchParams(location.search).get('lesson');
  for (const lesson of lessons) {
    const link = made('a', lesson.title);
    link.href = `?lesson=${encodeURIComponent(lesson.name)}`;
    if (lesson.name === asked) link.setAttribute('aria-current', 'page');
    const item = document.createElement('li');
    item.append(link, `: ${lesson.shows}`);
    element('lesson-list').append(item);
  }
  const lesson = lessons.find((each) => each.name === asked);
  if (asked === null) return;
  if (!lesson || !lesson.played) {
    element('lessons').open = true;
    window.korvel.failure(lesson ? `The lesson ${asked} does not fit its keys.` : `There is no lesson called ${asked}.`);
    return;
  }

  element('lesson-title').textContent = lesson.title;
  // What the lesson shows, as the examples' README says it, then its explanation.
  element('lesson-explanation').append(made('p', `Shows ${lesson.shows}.`));
  element('lesson-explanation').firstChild.className = 'shows';
  for (const paragraph of lesson.paragraphs) element('lesson-explanation').append(made('p', paragraph));
  const model = lesson.writes.find((name) => name.endsWith('.MOD'));
  if (model) {
    const diagram = `diagrams/${model.slice(0, -'.MOD'.length)}.svg`;
    element('lesson-diagram').src = diagram;
    element('lesson-diagram-link').href = diagram;
    element('lesson-diagram-link').title = 'The diagram at full size';
    element('lesson-diagram').alt = `The block diagram of ${model}`;
  }
  const items = lesson.played.map((step) => {
    const item = document.createElement('li');
    item.append(made('code', step.first), ' ', withCode(document.createElement('span'), step.caption));
    item.title = step.text;
    element('lesson-steps').append(item);
    return item;
  });
  element('lesson').hidden = false;

  const next = element('lesson-next');
  const rest = element('lesson-rest');
  let played = 0;
  const mark = () => {
    items.forEach((item, k) => {
      item.className = k < played ? 'done' : k === played ? 'current' : '';
      if (k === played) item.setAttribute('aria-current', 'step');
      else item.removeAttribute('aria-current');
    });
    next.disabled = played >= items.length;
    // Leaving the program is offered, never played by "Run the rest".
    rest.disabled = played >= items.length - 1;
  };
  // The steps are typed as a paste: whole lines, which a run's key poll never takes.
  const play = (count) => {
    const text = lesson.played.slice(played, played + count).map((step) => step.text).join('');
    played += count;
    mark();
    window.korvel.type(text);
    const keys = document.querySelector('#terminal textarea');
    if (keys) keys.focus();
  };
  next.addEventListener('click', () => play(1));
  rest.addEventListener('click', () => play(items.length - 1 - played));
  next.disabled = true;
  rest.disabled = true;

  // The lesson starts from a folder without the files it writes (so DF never
  // meets one) and with the examples' files it reads; the user is asked before
  // any file of theirs is removed or replaced.
  const prepareFolder = () => {
    const present = window.korvel.files();
    const touched = [...lesson.writes, ...lesson.reads].filter((name) => present.includes(name));
    if (touched.length > 0 && !window.confirm(
      `This lesson writes or reads ${touched.join(', ')}, already in the folder. `
      + 'Remove or replace them, so that the lesson runs as written?')) {
      return Promise.resolve('The folder was left as it was: the lesson may not run as written.');
    }
    const examples = window.korvelExamples || {};
    const missing = lesson.reads.filter((name) => !(name in examples));
    if (missing.length > 0) return Promise.resolve(`The lesson's ${missing.join(', ')} is not among the examples.`);
    return Promise.all([
      ...lesson.writes.filter((name) => present.includes(name)).map((name) => window.korvel.removeFile(name)),
      ...lesson.reads.map((name) => window.korvel.putFile(name, hexBytes(examples[name]))),
    ]).then((stored) => (stored.every(Boolean) ? '' : 'The browser\'s storage refused a change of the folder.'));
  };
  const started = window.korvel.waiting() ? Promise.resolve() : window.korvel.idle();
  started.then(prepareFolder).then((problem) => {
    if (problem) window.korvel.failure(problem);
    mark();
  }).catch((error) => {
    window.korvel.failure(`The folder could not be prepared for the lesson: ${error}`);
    mark();
  });
})();
