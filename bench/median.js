// The middle of the values; of an even count, the lower of the two middle
// ones, a value that was measured (as bench/median.sh).
module.exports = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
