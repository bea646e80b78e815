// Texts shown for what they are. A character that would not be seen, or
// would mislead the eye (a bidi control, a NUL or another control
// character, a zero-width or format character, a space other than the
// plain one, a lone surrogate), is shown as a mark such as ⟨U+202E⟩ in its
// place, while the element's text content keeps the exact characters: the
// character itself stays in the element, out of the line's flow and
// unseen, the mark is the stylesheet's generated content (::before, from
// data-mark). Every text goes in as a text node, never as markup.

// The characters shown as marks. Tab and line feed are left to the texts
// whose layout they are (the report) unless `layout` is false.
const HIDDEN = /[\p{Cc}\p{Cf}\p{Zl}\p{Zp}\p{Co}\p{Cn}\p{Cs}\u00A0\u1680\u2000-\u200A\u202F\u205F\u3000\u034F\u115F\u1160\u17B4\u17B5\u180B-\u180F\u3164\uFE00-\uFE0F\uFFA0\u{E0100}-\u{E01EF}]/u;

function isHidden(character, layout) {
  if (layout && (character === "\n" || character === "\t")) {
    return false;
  }
  return HIDDEN.test(character);
}

// "U+202E", four hex digits at least.
export function codePointName(character) {
  return `U+${character.codePointAt(0).toString(16).toUpperCase().padStart(4, "0")}`;
}

// The text with every hidden character written as its mark: for the
// places where a mark cannot be generated content (a field's note).
export function markedText(text, { layout = false } = {}) {
  let out = "";
  for (const character of text) {
    out += isHidden(character, layout) ? `⟨${codePointName(character)}⟩` : character;
  }
  return out;
}

// The distinct hidden characters of a text, in order of appearance.
export function hiddenCharacters(text, { layout = false } = {}) {
  const found = [];
  for (const character of text) {
    if (isHidden(character, layout) && !found.includes(character)) {
      found.push(character);
    }
  }
  return found;
}

// Nodes for `text`: text nodes for the visible runs, a marked span for each
// hidden character.
export function visibleNodes(text, { layout = false } = {}) {
  const nodes = [];
  let run = "";
  for (const character of text) {
    if (isHidden(character, layout)) {
      if (run !== "") {
        nodes.push(document.createTextNode(run));
        run = "";
      }
      const mark = document.createElement("span");
      mark.className = "hidden-character";
      mark.dataset.mark = `⟨${codePointName(character)}⟩`;
      const raw = document.createElement("span");
      raw.className = "raw";
      raw.textContent = character;
      mark.append(raw);
      nodes.push(mark);
    } else {
      run += character;
    }
  }
  if (run !== "") {
    nodes.push(document.createTextNode(run));
  }
  return nodes;
}

// Sets the element's content to `text`, hidden characters marked.
export function showText(element, text, options = {}) {
  element.replaceChildren(...visibleNodes(text, options));
}
