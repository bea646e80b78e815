// What the page's charts share: SVG elements, scales, axes with their
// labels, a legend, and the chart's size. A chart is drawn at the size it
// is shown, one unit of its viewBox a CSS pixel, so that its labels are as
// large on a phone as on a desktop; page.js draws it again when its width
// changes. Every label goes in as text.

export const SVG = "http://www.w3.org/2000/svg";

export function element(name, attributes = {}, text = null) {
  const e = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    e.setAttribute(key, String(value));
  }
  if (text !== null) {
    e.textContent = text;
  }
  return e;
}

export const f = (n) => n.toFixed(1);

// The width the chart is shown at, and a height to go with it.
export function chartSize(svg, { aspect = 0.55, least = 280, most = 440 } = {}) {
  const width = Math.max(240, Math.round(svg.clientWidth || svg.parentElement?.clientWidth || 800));
  const height = Math.round(Math.min(most, Math.max(least, width * aspect)));
  svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
  svg.setAttribute("height", String(height));
  return { width, height, narrow: width < 520 };
}

// A scale maps a value onto [0, 1]; `ticks` are the values to label, at
// most `most` of them.
export function logScale(low, high, most = 10) {
  const a = Math.floor(Math.log10(low));
  let b = Math.ceil(Math.log10(high));
  if (b === a) {
    b = a + 1;
  }
  const step = Math.max(1, Math.ceil((b - a) / Math.max(1, most - 1)));
  const ticks = [];
  for (let d = a; d <= b; d += step) {
    ticks.push(10 ** d);
  }
  return {
    kind: "log",
    at: (v) => (Math.log10(v) - a) / (b - a),
    valid: (v) => Number.isFinite(v) && v > 0,
    ticks,
  };
}

export function linearScale(low, high, most = 7) {
  if (low === high) {
    const pad = low === 0 ? 1 : Math.abs(low) * 0.1;
    low -= pad;
    high += pad;
  }
  const rough = (high - low) / Math.max(1, most - 1);
  const power = 10 ** Math.floor(Math.log10(rough));
  const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= rough);
  const first = Math.floor(low / step) * step;
  const last = Math.ceil(high / step) * step;
  const ticks = [];
  for (let t = first; t <= last + step / 2; t += step) {
    ticks.push(Math.abs(t) < step / 1e9 ? 0 : t);
  }
  return {
    kind: "linear",
    at: (v) => (v - first) / (last - first),
    valid: (v) => Number.isFinite(v),
    ticks,
  };
}

// A number for a tick: three significant digits, or a power of ten.
export function numberLabel(value) {
  if (value === 0) {
    return "0";
  }
  const magnitude = Math.abs(value);
  if (magnitude >= 1e-3 && magnitude < 1e5) {
    return String(Number(value.toPrecision(3)));
  }
  return value.toExponential(0).replace("e+", "e");
}

// The plot's rectangle and the functions from values to its pixels.
export function plotArea(size, margin, xScale, yScale) {
  const plot = {
    left: margin.left,
    top: margin.top,
    width: size.width - margin.left - margin.right,
    height: size.height - margin.top - margin.bottom,
  };
  plot.x = (v) => plot.left + plot.width * xScale.at(v);
  plot.y = (v) => plot.top + plot.height * (1 - yScale.at(v));
  return plot;
}

// The grid, the ticks' labels and the axes' titles.
export function drawAxes(svg, plot, xScale, yScale, { xLabel, yLabel, xTitle, yTitle }) {
  const grid = element("g", { class: "grid" });
  for (const t of xScale.ticks) {
    if (xScale.kind === "log" && t < 1) {
      continue;
    }
    const at = plot.x(t);
    if (at < plot.left - 0.5 || at > plot.left + plot.width + 0.5) {
      continue;
    }
    grid.append(element("line", { x1: f(at), x2: f(at), y1: plot.top, y2: plot.top + plot.height }));
    grid.append(element("text", { x: f(at), y: plot.top + plot.height + 18, "text-anchor": "middle", class: "tick" }, xLabel(t)));
  }
  for (const t of yScale.ticks) {
    const at = plot.y(t);
    if (at < plot.top - 0.5 || at > plot.top + plot.height + 0.5) {
      continue;
    }
    grid.append(element("line", { x1: plot.left, x2: plot.left + plot.width, y1: f(at), y2: f(at) }));
    grid.append(element("text", { x: plot.left - 6, y: f(at + 4), "text-anchor": "end", class: "tick" }, yLabel(t)));
  }
  svg.append(grid);
  svg.append(element("text", { x: plot.left + plot.width / 2, y: plot.top + plot.height + 38, "text-anchor": "middle", class: "axis-title" }, xTitle));
  const middle = plot.top + plot.height / 2;
  svg.append(element("text", { x: 15, y: middle, "text-anchor": "middle", class: "axis-title", transform: `rotate(-90 15 ${middle})` }, yTitle));
}

// A clip path of the plot's rectangle for the group `g`.
export function clipTo(svg, g, plot, id) {
  const clip = element("clipPath", { id });
  clip.append(element("rect", { x: plot.left, y: plot.top, width: plot.width, height: plot.height }));
  svg.append(clip);
  g.setAttribute("clip-path", `url(#${id})`);
}

// How many rows a legend of `count` entries `entryWidth` wide takes.
export function legendRows(count, entryWidth, width, left) {
  const perRow = Math.max(1, Math.floor((width - left - 10) / entryWidth));
  return Math.ceil(count / perRow);
}

// The legend below the plot: a short line (dashed where the series is) and
// the label of each entry, {label, className}, in rows.
export function drawLegend(svg, entries, { left, top, width, entryWidth }) {
  const legend = element("g", { class: "legend" });
  const perRow = Math.max(1, Math.floor((width - left - 10) / entryWidth));
  entries.forEach((entry, i) => {
    const lx = left + 10 + (i % perRow) * entryWidth;
    const ly = top + 20 * Math.floor(i / perRow);
    legend.append(element("line", { class: `legend-line ${entry.className}`, x1: lx, x2: lx + 22, y1: ly, y2: ly }));
    legend.append(element("text", { x: lx + 27, y: ly + 4, class: "tick" }, entry.label));
  });
  svg.append(legend);
}

// A path through the points [x, y] (pixels), broken where a point is null.
export function linePath(points) {
  let d = "";
  let open = false;
  for (const p of points) {
    if (p === null) {
      open = false;
      continue;
    }
    d += `${open ? "L" : "M"}${f(p[0])} ${f(p[1])}`;
    open = true;
  }
  return d;
}
