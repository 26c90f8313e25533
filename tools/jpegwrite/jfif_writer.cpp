#include "jfif_writer.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace tools {
namespace {

constexpr int kMarkerDqt = 0xDB;
constexpr int kMarkerDht = 0xC4;
constexpr unsigned kDotsPerInch = 100;

// Position k of the zigzag scan as an index in row-major order, as DQT stores its entries.
constexpr std::array<int, DCTSIZE2> zigzagToNatural() {
  std::array<int, DCTSIZE2> order{};
  int row = 0;
  int col = 0;
  for (int k = 0; k < DCTSIZE2; ++k) {
    order[static_cast<std::size_t>(k)] = row * DCTSIZE + col;
    const bool up = (row + col) % 2 == 0;
    if (up) {
      if (col == DCTSIZE - 1) ++row; else if (row == 0) ++col; else { --row; ++col; }
    } else {
      if (row == DCTSIZE - 1) ++col; else if (col == 0) ++row; else { ++row; --col; }
    }
  }
  return order;
}

// The tool has one way out on a libjpeg fault: the message, then a failed exit.
[[noreturn]] void exitOnLibjpegError(j_common_ptr cinfo) {
  char message[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, message);
  std::fprintf(stderr, "sulvane-jpegwrite: libjpeg: %s\n", message);
  std::exit(1);
}

struct Compressor {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  unsigned char* output = nullptr;
  unsigned long outputSize = 0;

  Compressor() {
    cinfo.err = jpeg_std_error(&errors);
    errors.error_exit = exitOnLibjpegError;
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &output, &outputSize);
  }
  ~Compressor() {
    jpeg_destroy_compress(&cinfo);
    std::free(output);
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
};

void setUnitQuantTables(jpeg_compress_struct& cinfo) {
  std::array<unsigned int, DCTSIZE2> ones{};
  ones.fill(1);
  jpeg_add_quant_table(&cinfo, 0, ones.data(), 100, TRUE);
  jpeg_add_quant_table(&cinfo, 1, ones.data(), 100, TRUE);
}

void setLayout(jpeg_compress_struct& cinfo) {
  // The defaults give YCbCr ids 1, 2, 3, the Annex K Huffman tables and no restart markers;
  // the fields below are the ones the frames depend on, set whatever the defaults are.
  jpeg_set_defaults(&cinfo);
  cinfo.dct_method = JDCT_ISLOW;  // integer DCT: the same bytes on every machine
  cinfo.optimize_coding = FALSE;
  cinfo.restart_interval = 0;
  cinfo.restart_in_rows = 0;
  cinfo.write_JFIF_header = TRUE;
  cinfo.JFIF_major_version = 1;
  cinfo.JFIF_minor_version = 1;
  cinfo.density_unit = 1;
  cinfo.X_density = kDotsPerInch;
  cinfo.Y_density = kDotsPerInch;
  cinfo.write_Adobe_marker = FALSE;
  const std::array<int, 3> sampling{2, 1, 1};
  const std::array<int, 3> tables{0, 1, 1};
  for (std::size_t c = 0; c < 3; ++c) {
    cinfo.comp_info[c].h_samp_factor = sampling[c];
    cinfo.comp_info[c].v_samp_factor = sampling[c];
    cinfo.comp_info[c].quant_tbl_no = tables[c];
    cinfo.comp_info[c].dc_tbl_no = tables[c];
    cinfo.comp_info[c].ac_tbl_no = tables[c];
  }
  setUnitQuantTables(cinfo);
}

// libjpeg writes each table in a segment of its own and puts DHT after SOF0; the frames keep
// both quantisation tables in one DQT and all four Huffman tables in one DHT, before SOF0.
void writeOneDqt(jpeg_compress_struct& cinfo) {
  static constexpr auto natural = zigzagToNatural();
  std::vector<JOCTET> segment;
  for (int t = 0; t < 2; ++t) {
    segment.push_back(static_cast<JOCTET>(t));  // 8-bit precision, table t
    for (const int index : natural)
      segment.push_back(static_cast<JOCTET>(cinfo.quant_tbl_ptrs[t]->quantval[index]));
  }
  jpeg_write_marker(&cinfo, kMarkerDqt, segment.data(), static_cast<unsigned>(segment.size()));
}

void appendHuffmanTable(std::vector<JOCTET>& segment, int tableClass, int id, const JHUFF_TBL& table) {
  segment.push_back(static_cast<JOCTET>(tableClass << 4 | id));
  int count = 0;
  for (int length = 1; length <= 16; ++length) {
    segment.push_back(table.bits[length]);
    count += table.bits[length];
  }
  for (int i = 0; i < count; ++i) segment.push_back(table.huffval[i]);
}

void writeOneDht(jpeg_compress_struct& cinfo) {
  std::vector<JOCTET> segment;
  for (int id = 0; id < 2; ++id) {
    appendHuffmanTable(segment, 0, id, *cinfo.dc_huff_tbl_ptrs[id]);
    appendHuffmanTable(segment, 1, id, *cinfo.ac_huff_tbl_ptrs[id]);
  }
  jpeg_write_marker(&cinfo, kMarkerDht, segment.data(), static_cast<unsigned>(segment.size()));
}

}  // namespace

std::vector<unsigned char> encodeFrameJpeg(const RgbImage& image) {
  Compressor compressor;
  jpeg_compress_struct& cinfo = compressor.cinfo;
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  setLayout(cinfo);

  // The tables go out in our own segments; libjpeg still codes with them.
  jpeg_suppress_tables(&cinfo, TRUE);
  jpeg_start_compress(&cinfo, FALSE);
  writeOneDqt(cinfo);
  writeOneDht(cinfo);

  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    auto* row = const_cast<JSAMPLE*>(image.rgb.data() + cinfo.next_scanline * rowBytes);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  return {compressor.output, compressor.output + compressor.outputSize};
}

}  // namespace tools
