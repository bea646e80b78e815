// The command line that runs what the page ran: the program and its
// arguments, each quoted as a POSIX shell reads it. A text holding a NUL
// reaches the program only as far as the NUL, as a command line's argument
// would; the line holds that part, and the rest is reported beside it.

// A word that a POSIX shell passes as it stands: no blank, quote, glob,
// expansion, redirection or separator character, and no leading tilde.
const PLAIN = /^[A-Za-z0-9_.,:+\-=/@%^]+$/;

export function shellWord(text) {
  if (PLAIN.test(text)) {
    return text;
  }
  // Inside single quotes every character stands for itself, a line feed
  // included; a single quote is written as '\''.
  return `'${text.replaceAll("'", "'\\''")}'`;
}

// {line, cuts}: the line, and for each text cut at a NUL {index, rest},
// index from 0 and rest the characters after the NUL.
export function commandLine(program, texts) {
  const cuts = [];
  const words = texts.map((text, index) => {
    const nul = text.indexOf("\u0000");
    if (nul < 0) {
      return shellWord(text);
    }
    cuts.push({ index, rest: text.slice(nul + 1) });
    return shellWord(text.slice(0, nul));
  });
  return { line: [program, ...words].join(" "), cuts };
}
