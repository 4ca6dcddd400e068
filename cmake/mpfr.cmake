# MPFR and GMP, the independent references of the exponential's tests and
# fuzz target; test-only dependencies.
find_path(MPFR_INCLUDE_DIR mpfr.h REQUIRED)
find_library(MPFR_LIBRARY mpfr REQUIRED)
find_library(GMP_LIBRARY gmp REQUIRED)
