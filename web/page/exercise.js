// ファイル > 演習を開く...: an exercise a teacher made, opened from its file
// or from a link whose fragment carries it, read by the core; where it is
// per student, the student number is asked first. Its data join the charts
// as a measured set, and the answer panel takes an answer per question as
// the desktop's does (n or p and the dopant chosen, numbers typed as the
// parameter fields take them), checks them against the student's sample
// (答え合わせ) and saves or copies their summary. A file, link or number the
// core refuses shows its message and changes nothing.

export class ExercisePanel {
  // `elements`: the panel, its heading, list and buttons, the student
  // number's dialog and field; `host`: showError(text), showMessage(text),
  // status(text), download(name, blob) and show(name, curves, material),
  // which draws a sample's data.
  constructor(core, elements, host) {
    this.core = core;
    this.elements = elements;
    this.host = host;
    this.exercise = null;  // the core's exercise being solved
    this.student = '';
    elements.form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.check();
    });
    elements.saveButton.addEventListener('click', () => this.saveSummary());
    elements.copyButton.addEventListener('click', () => this.copySummary());
  }

  // Reads no further than one byte beyond the core's limit.
  async openFile(file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.slice(0, this.core.exerciseFileLimit() + 1).arrayBuffer());
    } catch {
      this.host.showError('ファイルを開けません');
      return;
    }
    await this.open(this.core.openExerciseFile(bytes));
  }

  // `fragment`: the address's, "#exercise=…".
  openLink(fragment) {
    return this.open(this.core.openExerciseLink(fragment));
  }

  async open(read) {
    if (read.error !== undefined) {
      this.host.showError(read.error);
      return;
    }
    const { exercise } = read;
    const typed = exercise.perStudent() ? await this.askStudentNumber() : '';
    const sample = typed === null ? null : exercise.chooseStudent(typed);
    if (sample === null || sample.error !== undefined) {
      exercise.delete();
      if (sample) this.host.showError(sample.error);
      return;
    }
    this.exercise?.delete();
    this.exercise = exercise;
    this.host.show(sample.name, sample.curves, exercise.material());
    this.showQuestions(exercise.perStudent() ? sample.student : null);
  }

  // The text typed into the student number's dialog; null when cancelled.
  askStudentNumber() {
    const { studentDialog: dialog, studentField: field } = this.elements;
    field.value = '';
    dialog.returnValue = '';
    dialog.showModal();
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => resolve(dialog.returnValue === 'ok' ? field.value : null), { once: true });
    });
  }

  // The panel of the exercise opened, every answer empty; `student` the
  // number read, null where the exercise is not per student.
  showQuestions(student) {
    const { panel, heading, list } = this.elements;
    const title = this.exercise.title();
    heading.textContent = student === null ? title : `${title}　（学籍番号 ${student}）`;
    this.student = student ?? '';
    list.replaceChildren(...this.exercise.questions().map((question, i) => questionItem(question, i + 1)));
    panel.hidden = false;
  }

  answers() {
    return [...this.elements.list.querySelectorAll('.answer')].map((field) => field.value);
  }

  // 答え合わせ: each question's verdict, with the teacher's explanation.
  check() {
    const verdicts = this.exercise.check(this.answers());
    this.elements.list.querySelectorAll('.verdict').forEach((place, i) => {
      const { answered, correct, text, explanation } = verdicts[i];
      place.dataset.verdict = !answered ? 'unanswered' : correct ? 'correct' : 'wrong';
      const shown = document.createElement('strong');
      shown.textContent = text;
      place.replaceChildren(shown, ...(explanation ? [document.createElement('br'), explanation] : []));
    });
  }

  summary() { return this.exercise.summary(this.answers()); }

  saveSummary() {
    const name = [this.exercise.title() || '演習', this.student, '要約'].filter((part) => part !== '').join('_');
    this.host.download(`${name}.txt`, new Blob([this.summary()], { type: 'text/plain;charset=utf-8' }));
  }

  async copySummary() {
    try {
      await navigator.clipboard.writeText(this.summary());
      this.host.status('要約をコピーしました');
    } catch {
      this.host.showMessage('要約をコピーできませんでした。「要約を保存」をお使いください。');
    }
  }
}

// A question's line: its text as the field's label, the field (a choice or
// a text), the tolerance and the place of its verdict, which the field
// names as its description.
function questionItem({ text, kind, tolerance, choices }, number) {
  const item = document.createElement('li');
  const label = document.createElement('label');
  label.htmlFor = `Answer${number}`;
  label.textContent = text;
  const field = document.createElement(choices ? 'select' : 'input');
  field.id = label.htmlFor;
  field.className = 'answer';
  if (choices) {
    field.append(new Option('', ''), ...choices.map(({ label: shown, answer }) => new Option(shown, answer)));
  } else {
    Object.assign(field, { autocomplete: 'off', spellcheck: false });
    if (kind !== 'density') field.inputMode = 'decimal';
  }
  const verdict = document.createElement('p');
  verdict.id = `Verdict${number}`;
  verdict.className = 'verdict';
  field.setAttribute('aria-describedby', verdict.id);
  item.append(label, field);
  if (tolerance !== null) {
    const allowed = document.createElement('span');
    allowed.id = `Tolerance${number}`;
    allowed.className = 'tolerance';
    allowed.textContent = `許容 ±${tolerance} %`;
    field.setAttribute('aria-describedby', `${allowed.id} ${verdict.id}`);
    item.append(allowed);
  }
  item.append(verdict);
  return item;
}
