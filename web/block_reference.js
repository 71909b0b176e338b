// KORVEL's page: the block reference (docs/blocks.json, made by korvel-docs
// from the block catalogue) in a side panel, searched by type name,
// description and the textbook words each type is known by.
'use strict';

(function () {
  const blocks = window.korvelBlockReference || [];

  const list = document.getElementById('block-list');
  const entries = blocks.map((block) => {
    const entry = document.createElement('div');
    entry.className = 'block';
    entry.dataset.name = block.name;
    const heading = document.createElement('div');
    const name = document.createElement('b');
    name.textContent = `${block.name} ${block.code}${block.history ? ' H' : ''}`;
    heading.append(name, ` ${block.computes}`);
    const detail = document.createElement('div');
    detail.className = 'hint';
    const knownAs = block.known_as.length > 0 ? ` Known as: ${block.known_as.join(', ')}.` : '';
    detail.textContent = `${block.group}. Inputs: ${block.inputs}. Parameters: ${block.parameters}.${knownAs}`;
    entry.append(heading, detail);
    list.append(entry);
    // Where a word is found ranks the block: its name; then the words it is
    // known by and its description's title ("integrator" of "integrator: dy/dt
    // = x"); then the rest of its description.
    const title = block.computes.split(':')[0];
    const fields = [block.name, [title, ...block.known_as].join('\n'), block.computes]
      .map((text) => text.toLowerCase());
    return { entry, fields };
  });
  const noMatch = document.createElement('p');
  noMatch.id = 'block-no-match';
  noMatch.className = 'hint';
  noMatch.hidden = true;
  list.append(noMatch);

  // A block is shown when its type name, its description or its textbook
  // words hold every word searched for; the blocks whose every word is in a
  // better field come first, in the catalogue's order among equals.
  const rank = (fields, words) => Math.max(...words.map((word) => {
    const found = fields.findIndex((field) => field.includes(word));
    return found < 0 ? Infinity : found;
  }));
  const search = document.getElementById('block-search');
  search.addEventListener('input', () => {
    const words = search.value.toLowerCase().split(/\s+/).filter((word) => word !== '');
    const ranked = entries.map(({ entry, fields }) => ({ entry, rank: words.length > 0 ? rank(fields, words) : 0 }));
    const shown = ranked.filter((each) => each.rank < Infinity).sort((a, b) => a.rank - b.rank);
    for (const { entry, rank: found } of ranked) entry.hidden = found === Infinity;
    list.prepend(...shown.map((each) => each.entry));
    noMatch.hidden = shown.length > 0;
    noMatch.textContent = `No block matches "${search.value.trim()}".`;
  });
}());
