// 編集 > ドーパントを選ぶ...: a dialog listing the dopants of the material in
// the material box (all, under their materials, when it names none) with
// their ionisation energies from the core; the one chosen fills ΔEd or ΔEa.
export function connectDopants(core, { menuItem, dialog, list, material, fieldOf }) {
  menuItem.addEventListener('click', () => {
    list.replaceChildren(...groups(core.dopants(material.value)));
    dialog.showModal();
  });
  dialog.querySelector('form').addEventListener('submit', (event) => {
    const chosen = list.querySelector('input:checked');
    if (event.submitter?.value === 'ok' && chosen) fieldOf(chosen.dataset.field).value = chosen.value;
  });
}

// One radio group per material, each dopant a labelled choice.
function groups(dopants) {
  const byMaterial = Map.groupBy(dopants, (dopant) => dopant.material);
  return [...byMaterial].map(([name, members]) => {
    const group = document.createElement('fieldset');
    const legend = document.createElement('legend');
    legend.textContent = name;
    group.append(legend, ...members.map(choice));
    return group;
  });
}

function choice(dopant) {
  const label = document.createElement('label');
  const input = document.createElement('input');
  Object.assign(input, { type: 'radio', name: 'dopant', value: dopant.meV, title: dopant.source });
  input.dataset.field = dopant.field;
  label.append(input, dopant.label);
  return label;
}
