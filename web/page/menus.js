// The menu bar: each menu is a disclosure (its title a summary, its items
// plain buttons), opens within the window's width and takes the keys of a
// menu bar: arrow keys, Home and End move among titles and items, Escape
// closes a menu and returns to its title.
const margin = 4;

function titles(bar) { return [...bar.querySelectorAll('details.menu > summary')]; }
function items(menu) { return [...menu.querySelectorAll('.items button:not(:disabled)')]; }

// Moves an opened menu's items left as far as needed to end inside the window.
function fitWithinWindow(menu) {
  const list = menu.querySelector('.items');
  list.style.left = '0';
  const box = list.getBoundingClientRect();
  const overflow = box.right - (document.documentElement.clientWidth - margin);
  if (overflow > 0) list.style.left = `${-Math.min(overflow, box.left - margin)}px`;
}

function openMenu(menu, focusItem) {
  for (const other of menu.parentElement.querySelectorAll('details.menu[open]')) if (other !== menu) other.open = false;
  menu.open = true;
  fitWithinWindow(menu);
  if (focusItem) focusItem(items(menu))?.focus();
  else menu.querySelector('summary').focus();
}

function closeMenu(menu) {
  menu.open = false;
  menu.querySelector('summary').focus();
}

// The title `step` places from `menu`'s, round the bar.
function neighbour(bar, menu, step) {
  const all = titles(bar);
  return all[(all.indexOf(menu.querySelector('summary')) + step + all.length) % all.length].parentElement;
}

const first = (list) => list[0];
const last = (list) => list.at(-1);

function onTitleKey(bar, menu, event) {
  return {
    ArrowDown: () => openMenu(menu, first),
    ArrowUp: () => openMenu(menu, last),
    ArrowRight: () => (menu.open ? openMenu(neighbour(bar, menu, 1)) : neighbour(bar, menu, 1).querySelector('summary').focus()),
    ArrowLeft: () => (menu.open ? openMenu(neighbour(bar, menu, -1)) : neighbour(bar, menu, -1).querySelector('summary').focus()),
    Home: () => first(titles(bar)).focus(),
    End: () => last(titles(bar)).focus(),
    Escape: () => closeMenu(menu),
  }[event.key];
}

function onItemKey(bar, menu, event) {
  const list = items(menu);
  const at = list.indexOf(document.activeElement);
  return {
    ArrowDown: () => list[(at + 1) % list.length].focus(),
    ArrowUp: () => list[(at - 1 + list.length) % list.length].focus(),
    Home: () => first(list).focus(),
    End: () => last(list).focus(),
    Escape: () => closeMenu(menu),
    ArrowRight: () => openMenu(neighbour(bar, menu, 1), first),
    ArrowLeft: () => openMenu(neighbour(bar, menu, -1), first),
  }[event.key];
}

export function connectMenus(bar) {
  for (const menu of bar.querySelectorAll('details.menu')) {
    // Opened here rather than by the element itself, so that the items are
    // placed before anything reads or draws them.
    menu.querySelector('summary').addEventListener('click', (event) => {
      event.preventDefault();
      if (menu.open) menu.open = false;
      else openMenu(menu);
    });
    menu.addEventListener('keydown', (event) => {
      const onTitle = event.target.tagName === 'SUMMARY';
      const action = onTitle ? onTitleKey(bar, menu, event) : onItemKey(bar, menu, event);
      if (!action) return;
      event.preventDefault();
      event.stopPropagation();
      action();
    });
  }
}
