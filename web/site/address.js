// The page's address holds a run: ?program=altfil32&a1=20&a2=6&a3=15&a4=100.
// The texts are taken as they stand, never read as markup.

export const PROGRAMS = ["altfil32", "altfil31"];

// {program, texts} from the address, or null when it names no program.
export function runFromAddress(search) {
  const parameters = new URLSearchParams(search);
  const program = parameters.get("program");
  if (!PROGRAMS.includes(program)) {
    return null;
  }
  const texts = [1, 2, 3, 4].map((n) => parameters.get(`a${n}`));
  return { program, texts };
}

// The query of an address that reproduces the run; altfil31 has three texts.
export function addressOfRun(program, texts) {
  const parameters = new URLSearchParams();
  parameters.set("program", program);
  const count = program === "altfil31" ? 3 : 4;
  texts.slice(0, count).forEach((text, i) => parameters.set(`a${i + 1}`, text));
  return `?${parameters.toString()}`;
}
