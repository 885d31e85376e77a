// 拡大表示: the chart shown, or the energy levels page with its slider,
// filling the screen through the Fullscreen API, its fonts and lines scaled
// by the core's rule from its size on its page to the screen's. It goes on
// drawing the run and reading as on its page; Escape, the browser's key,
// gives it back at its own scale.
export class Projector {
  // `showMessage(text)` tells where the browser shows no element full screen.
  constructor(core, showMessage) {
    this.core = core;
    this.showMessage = showMessage;
    this.shown = null;  // {picture, element, design: {width, height}} while full screen
    this.resized = new ResizeObserver(() => this.scale());
    document.addEventListener('fullscreenchange', () => this.changed());
    // The browser leaves full screen on Escape itself; where it passes the
    // key on, the page does.
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && this.shown && document.fullscreenElement) document.exitFullscreen();
    });
  }

  // `picture` (a chart or the energy levels) full screen as `element`, the
  // chart's canvas or the page holding the picture; again leaves.
  async toggle(picture, element) {
    if (document.fullscreenElement) {
      await document.exitFullscreen();
      return;
    }
    if (!picture) return;
    if (!document.fullscreenEnabled || !element.requestFullscreen) {
      this.showMessage('このブラウザでは拡大表示できません。');
      return;
    }
    const box = element.getBoundingClientRect();
    this.shown = { picture, element, design: { width: box.width, height: box.height } };
    try {
      await element.requestFullscreen({ navigationUI: 'hide' });
    } catch {
      this.shown = null;
      this.showMessage('このブラウザでは拡大表示できません。');
    }
  }

  changed() {
    if (!this.shown) return;
    if (document.fullscreenElement === this.shown.element) {
      this.resized.observe(this.shown.element);
      this.scale();
      return;
    }
    this.resized.disconnect();
    this.shown.element.style.removeProperty('--projector-scale');
    this.shown.picture.setScale(1);
    this.shown = null;
  }

  scale() {
    if (!this.shown || document.fullscreenElement !== this.shown.element) return;
    const { picture, element, design } = this.shown;
    const box = element.getBoundingClientRect();
    const factor = this.core.projectorScale(box.width, box.height, design.width, design.height);
    element.style.setProperty('--projector-scale', String(factor));
    picture.setScale(factor);
  }
}
