// A chart under the mouse and the fingers. Mouse: a drag to the right and
// down zooms into its rectangle, one to the left or up goes back to the full
// view, one with the right button scrolls; a move reads, a click sets the
// cursor. Touch: one finger drags a rectangle to zoom at the full view and
// scrolls a zoomed view, two fingers pinch to zoom about their centre, a tap
// sets the cursor and a double tap goes back to the full view. A click or a
// tap on the plot also sends 'pointchosen' with its x. The canvas
// takes no touch gesture of the page's (touch-action: none), so the page
// scrolls wherever no chart is touched.

const dragThreshold = { mouse: 4, touch: 8 };
const doubleTap = { milliseconds: 350, pixels: 30 };

// Where `event` points on the chart, in its drawing's pixels.
function local(chart, event) {
  const rect = chart.canvas.getBoundingClientRect();
  return { x: (event.clientX - rect.left) / chart.scale, y: (event.clientY - rect.top) / chart.scale };
}

// The plot x at the pixel (x, y), or null outside the plot.
function plotXAt(chart, { x, y }) {
  const g = chart.layout();
  const { plot } = g;
  const inside = x >= plot.left && x <= plot.left + plot.width && y >= plot.top && y <= plot.top + plot.height;
  return inside ? g.xAt(x) : null;
}

// A click or a tap: the cursor to the nearest point, and the point chosen.
function choosePoint(chart, x) {
  chart.setCursor(x);
  if (x !== null) chart.canvas.dispatchEvent(new CustomEvent('pointchosen', { detail: { x } }));
}

function startDrag(chart, { x, y }) {
  chart.drag = { x0: x, y0: y, x1: x, y1: y, moved: false };
}

function moveDrag(chart, { x, y }, threshold) {
  const drag = chart.drag;
  Object.assign(drag, { x1: x, y1: y, moved: drag.moved || Math.hypot(x - drag.x0, y - drag.y0) > threshold });
  chart.redraw();
}

// A dragged rectangle ends: to the right and down it zooms, else the full
// view returns.
function endDrag(chart) {
  const drag = chart.drag;
  chart.drag = null;
  if (drag.x1 > drag.x0 && drag.y1 > drag.y0) chart.zoomToPixels(drag.x0, drag.y0, drag.x1, drag.y1);
  else chart.showFullView();
}

function listenMouse(chart) {
  const canvas = chart.canvas;
  let scrolling = null;
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') return;
    const at = local(chart, event);
    if (event.button === 2) scrolling = at;
    else if (event.button === 0) startDrag(chart, at);
    else return;
    canvas.setPointerCapture(event.pointerId);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType === 'touch') return;
    const at = local(chart, event);
    if (scrolling) {
      chart.scrollBy(at.x - scrolling.x, at.y - scrolling.y);
      scrolling = at;
    } else if (chart.drag) {
      moveDrag(chart, at, dragThreshold.mouse);
    } else {
      chart.pointerX = plotXAt(chart, at);
      chart.redraw();
    }
  });
  canvas.addEventListener('pointerup', (event) => {
    if (event.pointerType === 'touch') return;
    scrolling = null;
    if (!chart.drag) return;
    if (chart.drag.moved) endDrag(chart);
    else { chart.drag = null; choosePoint(chart, plotXAt(chart, local(chart, event))); }
  });
  canvas.addEventListener('pointerleave', (event) => {
    if (event.pointerType === 'touch' || chart.drag) return;
    chart.pointerX = null;
    chart.redraw();
  });
}

function listenTouch(chart) {
  const canvas = chart.canvas;
  const touches = new Map();  // pointer id → its pixel
  let gesture = null;  // {kind: 'zoom' | 'scroll' | 'pinch', …}, or null
  let lastTap = null;  // {time, x, y}

  const tap = (at, time) => {
    if (lastTap && time - lastTap.time < doubleTap.milliseconds && Math.hypot(at.x - lastTap.x, at.y - lastTap.y) < doubleTap.pixels) {
      lastTap = null;
      chart.showFullView();
      return;
    }
    lastTap = { time, ...at };
    choosePoint(chart, plotXAt(chart, at));
  };
  const pinchOf = () => {
    const [a, b] = [...touches.values()];
    return { distance: Math.hypot(b.x - a.x, b.y - a.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
  };

  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch') return;
    const at = local(chart, event);
    touches.set(event.pointerId, at);
    if (touches.size === 1) {
      gesture = chart.view ? { kind: 'scroll', from: at, last: at, moved: false } : { kind: 'zoom' };
      if (gesture.kind === 'zoom') startDrag(chart, at);
    } else if (touches.size === 2) {
      chart.drag = null;
      gesture = { kind: 'pinch', start: pinchOf(), base: chart.currentView() };
      chart.redraw();
    }
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType !== 'touch' || !touches.has(event.pointerId)) return;
    const at = local(chart, event);
    touches.set(event.pointerId, at);
    if (gesture?.kind === 'pinch' && touches.size === 2) {
      const { start, base } = gesture;
      const now = pinchOf();
      if (start.distance > 0) chart.zoomAbout(start.x, start.y, now.distance / start.distance, base);
    } else if (gesture?.kind === 'zoom') {
      moveDrag(chart, at, dragThreshold.touch);
    } else if (gesture?.kind === 'scroll') {
      gesture.moved ||= Math.hypot(at.x - gesture.from.x, at.y - gesture.from.y) > dragThreshold.touch;
      if (gesture.moved) chart.scrollBy(at.x - gesture.last.x, at.y - gesture.last.y);
      gesture.last = at;
    }
  });
  const lift = (event) => {
    if (event.pointerType !== 'touch' || !touches.delete(event.pointerId)) return;
    const ended = gesture;
    if (touches.size === 0) gesture = null;
    if (ended?.kind === 'pinch' || event.type === 'pointercancel') {
      chart.drag = null;
      if (touches.size === 0) chart.redraw();
      return;
    }
    if (ended?.kind === 'zoom' && chart.drag?.moved) endDrag(chart);
    else if (ended && !(ended.kind === 'scroll' && ended.moved)) {
      chart.drag = null;
      tap(local(chart, event), event.timeStamp);
    }
  };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
}

export function listenPointer(chart) {
  listenMouse(chart);
  listenTouch(chart);
}
