// The page's address holds a run: ?program=altfil32&a1=20&a2=6&a3=15&a4=100.
// Its texts are the program's arguments, as many as it gives: a1 alone is
// a run with one argument, which the program answers with its usage line.
// The texts are taken as they stand, never read as markup.

export const PROGRAMS = ["altfil32", "altfil31"];

// The most texts an address is read for; more is a problem, not a run.
const MOST_TEXTS = 64;

function argumentCount(program) {
  return program === "altfil31" ? 3 : 4;
}

// What the address's query asks for:
//   {kind: "none"}                       no query: the page stays on its defaults
//   {kind: "run", program, texts, unread} a run; unread: parameters not read
//   {kind: "problem", problem, texts}   an address that cannot run, and why
// texts are those a1, a2, ... give (in a problem, those that could be read).
export function runFromAddress(search) {
  const parameters = new URLSearchParams(search);
  if ([...parameters.keys()].length === 0) {
    return { kind: "none" };
  }
  const named = new Map();
  const repeated = [];
  const unread = [];
  for (const [key, value] of parameters) {
    const known = key === "program" || /^a[1-9][0-9]*$/.test(key);
    if (!known) {
      unread.push(key);
    } else if (named.has(key)) {
      repeated.push(key);
    } else {
      named.set(key, value);
    }
  }
  const indices = [...named.keys()].filter((k) => k !== "program").map((k) => Number(k.slice(1)));
  const count = indices.length === 0 ? 0 : Math.max(...indices);
  const texts = [];
  for (let n = 1; n <= Math.min(count, MOST_TEXTS); n++) {
    texts.push(named.get(`a${n}`) ?? null);
  }
  const known = PROGRAMS.join(" and ");
  const problem = (text) => ({ kind: "problem", problem: text, texts });
  if (!named.has("program")) {
    return problem(`The address names no program (program=…): the page runs ${known}.`);
  }
  const program = named.get("program");
  if (!PROGRAMS.includes(program)) {
    return { ...problem(`The address names the program “${program}”, which this page does not have: it runs ${known}.`), program };
  }
  if (repeated.length > 0) {
    return { ...problem(`The address gives ${[...new Set(repeated)].join(", ")} more than once: which one is meant is not known.`), program };
  }
  if (count > MOST_TEXTS) {
    return { ...problem(`The address gives a${count}: the page reads at most ${MOST_TEXTS} texts.`), program };
  }
  const missing = texts.map((t, i) => (t === null ? `a${i + 1}` : null)).filter((k) => k !== null);
  if (missing.length > 0) {
    return { ...problem(`The address gives a${count} but not ${missing.join(", ")}: a command line has no gaps.`), program };
  }
  return { kind: "run", program, texts, unread };
}

// The query of an address that reproduces the run: every text of it.
export function addressOfRun(program, texts) {
  const parameters = new URLSearchParams();
  parameters.set("program", program);
  texts.forEach((text, i) => parameters.set(`a${i + 1}`, text));
  return `?${parameters.toString()}`;
}

export { argumentCount };
