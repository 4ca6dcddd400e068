// The format texts of the three result files, parsed while the program is
// compiled. The report's texts are Windows-1252 bytes: accented letters are
// escapes of their bytes, and a literal is split where the next letter would
// otherwise extend the escape ("m\xE9" "dia").
#pragma once

#include "reports/format.h"

namespace format_text {

// History file "ucentral.dat": the iteration number and the change of the
// central volume's velocity.
inline constexpr auto kHistoryRecord = builtin_format("(I9,1P,E25.15)");

// Report "saida.txt".
inline constexpr auto kTitle = builtin_format(
    "('Solu\xE7\xE3o Num\xE9rica do Escoamento Unidimensional em Regime Permanente:',/,"
    "'Equa\xE7\xE3o de Burgers',2/,'Dados de entrada')");
inline constexpr auto kN = builtin_format(
    "(/,T10,I9,T20,' = N:      n\xFAmero de volumes de controle (reais + dois fict\xED"
    "cios)')");
inline constexpr auto kRe = builtin_format("(1P,E18.10,T20,' = Re:     n\xFAmero de Reynolds')");
inline constexpr auto kBeta = builtin_format(
    "(1P,E18.10,T20,' = beta :  coeficiente do termo difusivo (fun\xE7\xF5"
    "es de interpola\xE7\xE3o):  0.0 = UDS; 1.0 = CDS')");
inline constexpr auto kItmax = builtin_format(
    "(/,T10,I9,T20,' = itmax:  n\xFAmero m\xE1ximo de itera\xE7\xF5"
    "es')");
inline constexpr auto kCoefficientHeader = builtin_format(
    "(2/,'Coeficientes e termos-fontes',2/,T3,'Volume i',T15,'aw(i)',T40,'ae(i)',T65,'ap(i)',"
    "T90,'bp(i)')");
inline constexpr auto kCoefficientRow = builtin_format("(I10,4(1P,E25.15))");
inline constexpr auto kSolutionHeader = builtin_format(
    "(2/,'Solu\xE7\xF5"
    "es num\xE9ricas',2/,T5,'Volume',T16,'Posi\xE7\xE3o [m]',T35,'Vel. num\xE9rica [m/s]',"
    "T60,'Vel. anal\xEDtica [m/s]',T85,'Erro num\xE9rico [m/s]')");
inline constexpr auto kSolutionRow = builtin_format("(I10,1P,E20.9,3(1P,E25.15))");
inline constexpr auto kMeanNumerical = builtin_format(
    "(2/,'Velocidade m\xE9"
    "dia num\xE9rica  [m/s]:      ',1P,E25.15)");
inline constexpr auto kMeanAnalytic = builtin_format(
    "('Velocidade m\xE9"
    "dia anal\xEDtica [m/s]:      ',1P,E25.15)");
inline constexpr auto kMeanError = builtin_format(
    "('Erro num\xE9rico para a velocidade m\xE9"
    "dia: ',1P,E25.15)");
inline constexpr auto kL1 = builtin_format("(2/,'Norma L1:     ',1P,E25.15)");
inline constexpr auto kL1PerVolume = builtin_format("('Norma L1 / N: ',1P,E25.15)");

// Profile "u.dat".
inline constexpr auto kProfileRow = builtin_format("(1P,E20.9,2(1P,E25.15))");

}  // namespace format_text
