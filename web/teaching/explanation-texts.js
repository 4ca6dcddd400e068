// Plain words for the program's failures and warnings, in Portuguese and
// English. Failures are keyed by their name in the program's table; each text
// gets the case: { values: { N, Re, beta, itmax }, read: { name, line, text },
// records } (records: iterations written to ucentral.dat before the stop).
"use strict";

const ExplanationTexts = (() => {
  const largest = "1.8E308";

  const pt = {
    where: (r) => [r.line ? `Linha ${r.line} de dados.txt` : "dados.txt",
                   r.name ? `valor de ${r.name}` : "",
                   r.text !== undefined ? `“${r.text}”` : ""].filter(Boolean).join(", "),
    ReadIntegerOutOfRange: (c) => `${pt.where(c.read)}: o inteiro passa do limite de 32 bits (2147483647). Escreva um número menor.`,
    ReadIntegerCharacter: (c) => `${pt.where(c.read)}: não é um inteiro. N e itmax levam só algarismos, sem ponto decimal nem expoente (21, não 21.0).`,
    ReadRealOutOfRange: (c) => `${pt.where(c.read)}: grande demais para um real de 64 bits (o maior é cerca de ${largest}).`,
    ReadRealCharacter: (c) => `${pt.where(c.read)}: não é um número real. Use algarismos, um ponto decimal e, se quiser, um expoente (100.0 ou 1E2).`,
    ReadSecondNumberSign: (c) => `${pt.where(c.read)}: um inteiro com base leva um só # (16#1F).`,
    ReadBaseOutOfRange: (c) => `${pt.where(c.read)}: a base de um inteiro com base vai de 2 a 36 (16#1F).`,
    ReadFailed: () => "dados.txt não pôde ser lido. Salve o arquivo de novo.",
    ReadEndOfFile: (c) => `dados.txt terminou antes do valor de ${c.read?.name ?? "um parâmetro"}: o arquivo precisa de quatro valores, um por linha: N, Re, beta e itmax.`,
    ReadZeroRepeat: (c) => `${pt.where(c.read)}: uma contagem de repetição zero (0*…). Escreva só o valor.`,
    ReadSecondRepeat: (c) => `${pt.where(c.read)}: dois asteriscos de repetição (2*3*4). Escreva só o valor.`,
    ReadTextForNumber: (c) => `${pt.where(c.read)}: um número não vai entre aspas nem entre parênteses. Escreva-o sem eles.`,
    ReadValueTooLong: (c) => `${pt.where(c.read)}: um valor tem no máximo 259 caracteres.`,
    AllocationFailed: (c) => `Não há memória para os vetores de N = ${c.values.N} volumes. Diminua N.`,
    TooFewVolumes: (c) => `N = ${c.values.N} não dá nenhum volume: N conta os volumes reais mais os dois fictícios. Use N de pelo menos 3.`,
    MathInvalid: (c) => (c.values.Re === 0
      ? "Com Re = 0 a solução exata (e^(Re·x) − 1)/(e^Re − 1) divide 0 por 0, pois e^Re − 1 = 0: não está definida. Use um Re pequeno diferente de zero, como 0.01."
      : "Uma operação sem resultado (0/0 ou ∞ − ∞) com estes valores. Confira Re, beta e N."),
    MathDivideByZero: (c) => (c.values.N === 2
      ? "N = 2 não deixa volume real: dx = 1/(N − 2) divide por zero. Use N de pelo menos 3."
      : "Uma divisão por zero com estes valores. Confira N e Re."),
    MathOverflow: (c) => pt.diverged(c, "Um valor"),
    MathPowerOverflow: (c) => pt.diverged(c, "O quadrado de um valor"),
    diverged: (c, what) => (c.records > 0
      ? `${what} passou do maior real (cerca de ${largest}) depois de ${c.records} iterações: a iteração divergiu. Diminua beta (com beta = 0, upwind, não há oscilação) ou refine a malha, para que Re/(N − 2) fique até 2.`
      : `${what} passou do maior real (cerca de ${largest}) já na primeira iteração: com Re = ${c.values.Re} os termos da equação são grandes demais. Use um Re menor.`),
    MathExpOverflow: (c) => `e^Re passou do maior real (cerca de ${largest}, a partir de Re ≈ 709.78): com Re = ${c.values.Re} a solução exata não cabe num real de 64 bits. Use um Re menor.`,
    Open: () => "O programa não pôde abrir um dos seus arquivos na pasta da página: uma falha da página, não do caso.",
    Write: () => "O programa não pôde gravar um dos seus arquivos na pasta da página: uma falha da página, não do caso.",
    Close: () => "O programa não pôde terminar de gravar um dos seus arquivos: uma falha da página, não do caso.",
    Read: () => "O programa não pôde ler dados.txt: uma falha da página, não do caso.",
    pecletUpwind: "com beta = 0 o esquema upwind não oscila, mas suaviza a camada limite (difusão numérica)",
    pecletAbove: "acima de 2: a interpolação central oscila",
    pecletBelow: "até 2: a interpolação central não oscila",
    notConverged: (change, growing) => `Não convergiu: a última variação de u no volume central foi ${change}${growing ? " e está crescendo" : ", acima de 1e-6"}.`,
    decimalComma: (written, read, meant) => `${written} é lido como ${read}: use ponto (${meant}).`,
  };

  const en = {
    where: (r) => [r.line ? `Line ${r.line} of dados.txt` : "dados.txt",
                   r.name ? `the value of ${r.name}` : "",
                   r.text !== undefined ? `“${r.text}”` : ""].filter(Boolean).join(", "),
    ReadIntegerOutOfRange: (c) => `${en.where(c.read)}: the integer is beyond the 32-bit limit (2147483647). Write a smaller number.`,
    ReadIntegerCharacter: (c) => `${en.where(c.read)}: not an integer. N and itmax take digits only, with no decimal point or exponent (21, not 21.0).`,
    ReadRealOutOfRange: (c) => `${en.where(c.read)}: too large for a 64-bit real (the largest is about ${largest}).`,
    ReadRealCharacter: (c) => `${en.where(c.read)}: not a real number. Use digits, a decimal point and, if you like, an exponent (100.0 or 1E2).`,
    ReadSecondNumberSign: (c) => `${en.where(c.read)}: a based integer takes one # only (16#1F).`,
    ReadBaseOutOfRange: (c) => `${en.where(c.read)}: the base of a based integer is 2 to 36 (16#1F).`,
    ReadFailed: () => "dados.txt could not be read. Save the file again.",
    ReadEndOfFile: (c) => `dados.txt ended before the value of ${c.read?.name ?? "a parameter"}: the file needs four values, one a line: N, Re, beta and itmax.`,
    ReadZeroRepeat: (c) => `${en.where(c.read)}: a repeat count of zero (0*…). Write the value alone.`,
    ReadSecondRepeat: (c) => `${en.where(c.read)}: two repeat asterisks (2*3*4). Write the value alone.`,
    ReadTextForNumber: (c) => `${en.where(c.read)}: a number goes neither in quotes nor in parentheses. Write it without them.`,
    ReadValueTooLong: (c) => `${en.where(c.read)}: a value has at most 259 characters.`,
    AllocationFailed: (c) => `There is no memory for the arrays of N = ${c.values.N} volumes. Lower N.`,
    TooFewVolumes: (c) => `N = ${c.values.N} gives no volume at all: N counts the real volumes plus the two fictitious ones. Use N of at least 3.`,
    MathInvalid: (c) => (c.values.Re === 0
      ? "With Re = 0 the exact solution (e^(Re·x) − 1)/(e^Re − 1) divides 0 by 0, since e^Re − 1 = 0: it is undefined. Use a small Re other than zero, such as 0.01."
      : "An operation without a result (0/0 or ∞ − ∞) with these values. Check Re, beta and N."),
    MathDivideByZero: (c) => (c.values.N === 2
      ? "N = 2 leaves no real volume: dx = 1/(N − 2) divides by zero. Use N of at least 3."
      : "A division by zero with these values. Check N and Re."),
    MathOverflow: (c) => en.diverged(c, "A value"),
    MathPowerOverflow: (c) => en.diverged(c, "The square of a value"),
    diverged: (c, what) => (c.records > 0
      ? `${what} exceeded the largest real (about ${largest}) after ${c.records} iterations: the iteration diverged. Lower beta (at beta = 0, upwind, nothing oscillates) or refine the grid, so that Re/(N − 2) stays at 2 or less.`
      : `${what} exceeded the largest real (about ${largest}) in the very first iteration: at Re = ${c.values.Re} the terms of the equation are too large. Use a smaller Re.`),
    MathExpOverflow: (c) => `e^Re exceeded the largest real (about ${largest}, from Re ≈ 709.78 on): at Re = ${c.values.Re} the exact solution does not fit a 64-bit real. Use a smaller Re.`,
    Open: () => "The program could not open one of its files in the page's folder: a fault of the page, not of the case.",
    Write: () => "The program could not write one of its files in the page's folder: a fault of the page, not of the case.",
    Close: () => "The program could not finish writing one of its files: a fault of the page, not of the case.",
    Read: () => "The program could not read dados.txt: a fault of the page, not of the case.",
    pecletUpwind: "at beta = 0 the upwind scheme does not oscillate but smears the boundary layer (numerical diffusion)",
    pecletAbove: "above 2: central interpolation oscillates",
    pecletBelow: "2 or less: central interpolation does not oscillate",
    notConverged: (change, growing) => `Not converged: the last change of u in the central volume was ${change}${growing ? " and it is growing" : ", above 1e-6"}.`,
    decimalComma: (written, read, meant) => `${written} is read as ${read}: use a point (${meant}).`,
  };

  return { pt, en };
})();

if (typeof module !== "undefined") module.exports = ExplanationTexts;
