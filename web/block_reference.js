// KORVEL's page: the block reference (docs/blocks.md, made by korvel-docs from
// the block catalogue) in a side panel, searched by type name and description.
'use strict';

(function () {
  const hex = window.korvelBlockReference || '';
  const bytes = new Uint8Array(hex.length / 2);
  for (let at = 0; at < bytes.length; at += 1) bytes[at] = parseInt(hex.substr(at * 2, 2), 16);
  const markdown = new TextDecoder().decode(bytes);

  // A table row's cells; "\|" is a bar inside a cell.
  const cells = (line) => line.slice(1, -1).split(/(?<!\\)\|/)
    .map((cell) => cell.trim().replace(/\\\|/g, '|').replace(/`/g, ''));

  const blocks = [];
  let group = '';
  for (const line of markdown.split('\n')) {
    if (line.startsWith('## ')) group = line.slice(3);
    if (!line.startsWith('| `')) continue;
    const [title, computes, inputs, parameters] = cells(line);
    blocks.push({ name: title.split(' ')[0], title, computes, inputs, parameters, group });
  }

  const list = document.getElementById('block-list');
  const entries = blocks.map((block) => {
    const entry = document.createElement('div');
    entry.className = 'block';
    entry.dataset.name = block.name;
    const heading = document.createElement('div');
    const name = document.createElement('b');
    name.textContent = block.title;
    heading.append(name, ` ${block.computes}`);
    const detail = document.createElement('div');
    detail.className = 'hint';
    detail.textContent = `${block.group}. Inputs: ${block.inputs}. Parameters: ${block.parameters}.`;
    entry.append(heading, detail);
    list.append(entry);
    return { entry, name: block.name.toLowerCase(), computes: block.computes.toLowerCase() };
  });

  // A block is shown when its type name or its description holds every word searched for.
  const search = document.getElementById('block-search');
  search.addEventListener('input', () => {
    const words = search.value.toLowerCase().split(/\s+/).filter((word) => word !== '');
    for (const { entry, name, computes } of entries) {
      entry.hidden = !words.every((word) => name.includes(word) || computes.includes(word));
    }
  });
}());
