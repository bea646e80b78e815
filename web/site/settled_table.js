// The table of the gains in the report beside those where the continuation
// settled. Every text goes in as text.

// A double for the data-value attribute: 17 significant digits, which give
// the same double back; NaN, Infinity and -Infinity as JavaScript writes them.
export function seventeenDigits(value) {
  return Number.isFinite(value) ? value.toPrecision(17) : String(value);
}

// A double for reading: 12 significant digits, the report's Inf, -Inf, NaN.
export function shown(value) {
  if (Number.isNaN(value)) {
    return "NaN";
  }
  if (!Number.isFinite(value)) {
    return value > 0 ? "Inf" : "-Inf";
  }
  if (value === 0) {
    return Object.is(value, -0) ? "-0" : "0";
  }
  return String(Number(value.toPrecision(12)));
}

// (settled - reported) / |reported|, as a percentage.
export function relativeDifference(reported, settled) {
  if (!Number.isFinite(reported) || !Number.isFinite(settled) || reported === 0) {
    return Object.is(reported, settled) || reported === settled ? "0" : "—";
  }
  const r = (settled - reported) / Math.abs(reported);
  if (r === 0) {
    return "0";
  }
  const percent = r * 100;
  const sign = percent < 0 ? "−" : "+";
  const magnitude = Math.abs(percent);
  return `${sign}${magnitude >= 0.001 ? magnitude.toPrecision(3) : magnitude.toExponential(2)} %`;
}

// A cell of the row, labelled with its column's name for the narrow
// layout (page.css), where each row is a card.
function cell(row, text, tag = "td") {
  const element = document.createElement(tag);
  element.textContent = text;
  element.setAttribute("role", tag === "th" ? "rowheader" : "cell");
  const label = row.closest("table")?.tHead?.rows[0]?.cells[row.cells.length]?.textContent;
  if (tag === "td" && label) {
    element.dataset.label = label;
  }
  row.append(element);
  return element;
}

// gains: [{reported, latest, lastChange}] by name, K1 first. A gain has
// settled when the run did, or when its last change came before the run's
// last pass. bytes: [[HI, LO]] of the settled gains, as the report prints
// bytes, or null.
export function fillSettledTable(table, gains, { settled, passes, bytes = null }) {
  const body = table.tBodies[0];
  body.replaceChildren();
  gains.forEach((gain, k) => {
    const row = document.createElement("tr");
    row.setAttribute("role", "row");
    body.append(row);
    row.dataset.settled = String(settled || gain.lastChange < passes);
    const name = cell(row, `K${k + 1}`, "th");
    name.scope = "row";
    const swatch = document.createElement("span");
    swatch.className = `swatch gain-${k + 1}`;
    swatch.setAttribute("aria-hidden", "true");
    name.prepend(swatch);
    cell(row, shown(gain.reported));
    const value = cell(row, shown(gain.latest));
    value.dataset.value = seventeenDigits(gain.latest);
    value.title = seventeenDigits(gain.latest);
    cell(row, relativeDifference(gain.reported, gain.latest));
    cell(row, row.dataset.settled === "true" ? gain.lastChange.toLocaleString("en-US") : "still changing");
    cell(row, bytes ? `${bytes[k][0]}, ${bytes[k][1]}` : "—").classList.add("bytes");
  });
}
