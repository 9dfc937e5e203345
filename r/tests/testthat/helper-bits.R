# Doubles as their IEEE 754 bits, so that results compare bit for bit
# (identical() takes 0 and -0, and every NaN, as equal).
bits <- function(x) writeBin(as.double(x), raw(), endian = "big")

# Doubles from the 16 hexadecimal digits of their bits.
from_hex <- function(h) {
  if (!length(h)) return(numeric())
  starts <- seq(1L, 15L, 2L)
  bytes <- as.raw(strtoi(substring(rep(h, each = 8L), starts, starts + 1L), 16L))
  readBin(bytes, "double", n = length(h), endian = "big")
}
