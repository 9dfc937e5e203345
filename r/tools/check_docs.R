# Runs the R examples of Markdown files and compares what they print with
# the output shown in them, so that the docs cannot drift:
#
#     Rscript tools/check_docs.R FILE.md...
#
# Each ```r block of a file runs, in order, in one environment per file,
# with the installed package. An expression followed by lines starting with
# "#>" must print exactly those lines (without the "#> "); an expression
# with none shown must run without an error. A block fenced as ```r
# no-check is shown but not run.

check_file <- function(path) {
  lines <- readLines(path, encoding = "UTF-8")
  env <- new.env(parent = globalenv())
  starts <- grep("^```r\\s*$", lines)
  failures <- 0L
  examples <- 0L
  for (s in starts) {
    e <- s + match(TRUE, grepl("^```\\s*$", lines[-seq_len(s)]))
    block <- lines[(s + 1L):(e - 1L)]
    shown <- grepl("^#>", block)
    code <- block[!shown]
    # Where each code line sits in the block, to find the output under it.
    at <- which(!shown)
    exprs <- parse(text = code, keep.source = TRUE)
    ends <- vapply(attr(exprs, "srcref"), function(r) r[3L], 0L)
    for (k in seq_along(exprs)) {
      examples <- examples + 1L
      last <- at[ends[k]]
      following <- if (last < length(block)) block[(last + 1L):length(block)] else character()
      n_shown <- match(FALSE, grepl("^#>", following), nomatch = length(following) + 1L) - 1L
      expected <- sub("^#> ?", "", following[seq_len(n_shown)])
      got <- tryCatch(capture.output({
        v <- withVisible(eval(exprs[[k]], env))
        if (v$visible) print(v$value)
      }), error = function(err) structure(conditionMessage(err), class = "failed"))
      where <- sprintf("%s:%d", path, s + last)
      if (inherits(got, "failed")) {
        message(where, ": the example fails: ", got)
        failures <- failures + 1L
      } else if (n_shown > 0L && !identical(sub("\\s+$", "", got), sub("\\s+$", "", expected))) {
        message(where, ": the example prints\n", paste(got, collapse = "\n"),
                "\nwhere the text shows\n", paste(expected, collapse = "\n"))
        failures <- failures + 1L
      }
    }
  }
  if (!examples) {
    message(path, ": no R example")
    failures <- failures + 1L
  }
  cat(sprintf("%s: %d examples, %d failed\n", path, examples, failures))
  failures
}

files <- commandArgs(trailingOnly = TRUE)
if (!length(files)) stop("usage: Rscript tools/check_docs.R FILE.md...")
failed <- sum(vapply(files, check_file, 0L))
if (failed) quit(status = 1L)
