#pragma once

#include <string>

#include "tools/printout_reader/printed_page.h"

namespace korvel::tools {

class StandardOutput;

// Printed sheets drawn by cairo on standard output: every sheet as a page of
// one PDF, or one chosen sheet as a PNG picture.
class PageRendering {
 public:
  enum class Format { kPdf, kPng };
  PageRendering(Format format, Paper paper, int png_page, double png_dpi, StandardOutput& out);
  PageRendering(const PageRendering&) = delete;
  PageRendering& operator=(const PageRendering&) = delete;
  ~PageRendering();

  void add(const PrintedPage& page);
  // Ends the document; false with error() when it could not be made or written.
  bool finish();
  const std::string& error() const { return error_; }

 private:
  Format format_;
  PaperSize size_;
  int png_page_;
  double png_dpi_;
  StandardOutput& out_;
  int pages_seen_ = 0;
  bool png_written_ = false;
  void* pdf_ = nullptr;  // the cairo surface of the PDF, once begun
  std::string error_;
};

}  // namespace korvel::tools
