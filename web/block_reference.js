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
    const searched = [block.name, block.computes, ...block.known_as].join('\n').toLowerCase();
    return { entry, searched };
  });
  const noMatch = document.createElement('p');
  noMatch.id = 'block-no-match';
  noMatch.className = 'hint';
  noMatch.hidden = true;
  list.append(noMatch);

  // A block is shown when its type name, its description or its textbook
  // words hold every word searched for.
  const search = document.getElementById('block-search');
  search.addEventListener('input', () => {
    const words = search.value.toLowerCase().split(/\s+/).filter((word) => word !== '');
    let shown = 0;
    for (const { entry, searched } of entries) {
      entry.hidden = !words.every((word) => searched.includes(word));
      if (!entry.hidden) shown += 1;
    }
    noMatch.hidden = shown > 0;
    noMatch.textContent = `No block matches "${search.value.trim()}".`;
  });
}());
