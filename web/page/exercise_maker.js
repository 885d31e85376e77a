// ファイル > 演習を作る...: a form of the exercise's settings, each number a
// text the core reads as it reads the parameter fields. 保存 downloads the
// exercise file the core writes, リンクをコピー puts the page's address with
// the exercise in its fragment on the clipboard. A setting the core refuses
// is shown with its message beside its field, and nothing is saved.

// Links longer than this may be cut by mail programs, chat services and
// older browsers.
const safeLinkLength = 2000;
// The questions ticked when the form first opens.
const firstAsked = ['type', 'level', 'density'];

export function connectExerciseMaker(core, { menuItem, dialog, download }) {
  const form = dialog.querySelector('form');
  const $ = (id) => dialog.querySelector(`#${id}`);
  const message = $('ExerciseMessage');
  const status = $('ExerciseStatus');
  const dopantBoxes = [...dialog.querySelectorAll('.exercise-dopant')];

  for (const name of core.materialNames()) $('ExerciseMaterial').append(new Option(name.trim(), name));
  $('ExerciseQuestions').append(...core.exerciseQuestions().map(questionRow));
  $('ExerciseSeed').value = String(crypto.getRandomValues(new Uint32Array(1))[0]);
  const offerDopants = () => dopantBoxes.forEach((box) => offerDopantsIn(box, core.dopants($('ExerciseMaterial').value)));
  offerDopants();
  $('ExerciseMaterial').addEventListener('change', offerDopants);
  for (const box of dopantBoxes) box.querySelector('select').addEventListener('change', () => showLevelOf(box));

  // The exercise the form makes, or undefined with the core's message shown
  // beside the setting it names.
  const made = () => {
    showProblem();
    const result = core.makeExercise(settingsOf(form), [...crypto.getRandomValues(new Uint32Array(4))]);
    if (result.error === undefined) return result;
    showProblem(result.error, result.field && form.elements[result.field]);
    return undefined;
  };
  // The message beside its field, marked and focused, or above the buttons
  // where it names none; none clears the last and the status.
  const showProblem = (text = '', field = undefined) => {
    for (const invalid of form.querySelectorAll('[aria-invalid]')) {
      invalid.removeAttribute('aria-invalid');
      invalid.removeAttribute('aria-describedby');
    }
    message.textContent = text;
    status.textContent = '';
    if (field) {
      field.setAttribute('aria-invalid', 'true');
      field.setAttribute('aria-describedby', message.id);
      field.closest('.exercise-row, .exercise-question, label').after(message);
      field.focus();
    } else {
      status.before(message);
    }
  };

  menuItem.addEventListener('click', () => {
    showProblem();
    dialog.showModal();
  });
  $('ExerciseSave').addEventListener('click', () => {
    const exercise = made();
    if (!exercise) return;
    const name = `${$('ExerciseTitle').value.trim() || '演習'}${core.exerciseFileExtension()}`;
    download(name, new Blob([exercise.file], { type: 'text/plain;charset=utf-8' }));
    status.textContent = `${name} を保存しました`;
  });
  $('ExerciseCopyLink').addEventListener('click', async () => {
    const exercise = made();
    if (!exercise) return;
    const link = `${location.href.split('#')[0]}${exercise.fragment}`;
    const tooLong = link.length > safeLinkLength
      ? `リンクは ${link.length} 文字あり、${safeLinkLength} 文字を超えるリンクはメールやチャットで切れることがあります。ファイルで配ることもできます。`
      : '';
    try {
      await navigator.clipboard.writeText(link);
      status.textContent = `リンクをコピーしました。${tooLong}`;
    } catch {
      status.textContent = `リンクをコピーできませんでした。${tooLong}\n${link}`;
    }
  });
}

// The form's settings as the core's makeExercise takes them: every text by
// its name, the data columns and the questions set as lists of their
// keys, and whether each student gets a sample of their own.
function settingsOf(form) {
  const data = new FormData(form);
  const settings = Object.fromEntries([...data].filter(([name]) => !['column', 'question'].includes(name)));
  return { ...settings, columns: data.getAll('column'), questions: data.getAll('question'),
    perStudent: data.has('perStudent') };
}

// A question of the core's list: whether it is set, its tolerance where it
// has one and the explanation shown after an answer.
function questionRow({ key, text, tolerance }) {
  const row = document.createElement('div');
  row.className = 'exercise-question';
  row.innerHTML = `<label class="check"><input type="checkbox" name="question" value="${key}"><span></span></label>`
    + (tolerance === undefined ? ''
      : `<div class="exercise-row"><label for="ExerciseTolerance-${key}">許容 ±</label>`
        + `<input id="ExerciseTolerance-${key}" name="tolerance-${key}" inputmode="decimal" autocomplete="off"><span class="unit">%</span></div>`)
    + `<div class="exercise-row"><label for="ExerciseExplanation-${key}">解説</label>`
    + `<textarea id="ExerciseExplanation-${key}" name="explanation-${key}" rows="2"></textarea></div>`;
  row.querySelector('span').textContent = text;
  row.querySelector('input').checked = firstAsked.includes(key);
  if (tolerance !== undefined) row.querySelector('input[inputmode]').value = tolerance;
  return row;
}

// The dopants of the material that the box's kind takes, after the choice
// of a level typed; the choice kept where the material has it too.
function offerDopantsIn(box, dopants) {
  const select = box.querySelector('select');
  const kept = select.value;
  const field = box.dataset.kind === 'donor' ? 'Edit1' : 'Edit3';
  select.replaceChildren(new Option('準位で指定', ''),
    ...dopants.filter((dopant) => dopant.field === field).map((dopant) => {
      const option = new Option(dopant.label, dopant.element);
      option.dataset.meV = dopant.meV;
      return option;
    }));
  select.value = [...select.options].some((option) => option.value === kept) ? kept : '';
  showLevelOf(box);
}

// A dopant chosen by name shows its level, which is then not typed.
function showLevelOf(box) {
  const chosen = box.querySelector('select').selectedOptions[0];
  const level = box.querySelector('input[name$=Level]');
  level.readOnly = chosen.value !== '';
  if (chosen.value !== '') level.value = chosen.dataset.meV;
}
