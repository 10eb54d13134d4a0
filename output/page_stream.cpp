// PDF page content and SVG elements written directly: integers of micrometres, a pen written
// only when it changes, the PDF's content compressed at zlib's fastest level.
#include "output/page_stream.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <vector>

#include "model/ellipse_shape.h"
#include "model/geometry.h"
#include "output/painter_sink.h"
#include "platform/thread_pool.h"

namespace {

// Paper is counted in micrometres. An inch is 25400 micrometres and 72 points, so one micrometre
// is about 0.0028346 point.
constexpr double kMicrometresPerMillimetre = 1000.0;
constexpr double kPointsPerMicrometre = 72 / 25400.0;
// Coordinates beyond a kilometre of paper are clamped: the pass hands on only what can reach
// the page, and a damaged number must still be a number.
constexpr double kLargestCoordinate = 1e9;
// The content is compressed in pieces of about this many bytes, one task each.
constexpr size_t kContentPiece = size_t(1) << 20;
// A cubic's control points for a quarter circle lie this far along the tangents.
constexpr double kQuarterKappa = 0.5522847498;

// Rounds to a whole micrometre. NaN is caught first because clamp would pass it through and
// llround has no defined result for it; an infinity clamps to the limit like any large number.
int64_t Micrometres(double value) {
    if (std::isnan(value)) return 0;
    return std::llround(std::clamp(value, -kLargestCoordinate, kLargestCoordinate));
}

// An int64_t takes at most 20 characters, sign included, so 24 suffice. to_chars writes no
// terminator, hence the append up to result.ptr.
void Integer(std::string& out, int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// value / 1000 with no more decimals than it needs: "12.5", "-0.25", "3".
void Thousandths(std::string& out, int64_t value) {
    // The sign goes out first, because -250 / 1000 is 0 and would lose it: -250 gives "-", then
    // "0", then ".25".
    if (value < 0) {
        out += '-';
        value = -value;
    }
    Integer(out, value / 1000);
    int64_t fraction = value % 1000;
    if (fraction == 0) return;
    char decimals[4] = {'.', char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                        char('0' + fraction % 10)};
    // Trailing zeros are cut: 12500 leaves fraction 500, whose ".500" shrinks to ".5". The loop
    // stops at a digit, since a zero fraction has already returned.
    int length = 4;
    while (decimals[length - 1] == '0') --length;
    out.append(decimals, static_cast<size_t>(length));
}

// A number of a PDF or SVG header, with the digits a page size needs.
std::string Decimal(double value) {
    // Ten significant digits keep the matrix scale as 0.002834645669. %g turns to exponents only
    // below 0.0001 or from 1e10 up, and PDF numbers have no exponent form.
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

CPageStreamSink::CPageStreamSink(VectorFormat format, const CVectorPage& page,
                                 const CPrintOptions& options)
    : m_pdf(format == VectorFormat::pdf),
      m_page(page),
      m_scale(kMicrometresPerMillimetre / page.unitsPerMillimetre),
      m_monochrome(options.monochrome),
      m_zeroLineweight(IsPositiveFinite(options.zeroLineweight)
                           ? std::min(options.zeroLineweight, kMaxPenMillimetres)
                           : 0.25) {
    // Gives the sink a usable pen even if the caller sets none. Nothing is open or gathered yet,
    // so the flush inside writes nothing.
    SetPen({});
    if (!m_pdf) {
        // The file's head: its size and view box in millimetres, the paper white, round caps
        // and joins for all that follows.
        std::ostringstream head;
        // Size and view box carry the same numbers, which makes one SVG unit a millimetre, as
        // Thousandths writes micrometres. The outer group stays open until Finish closes it.
        head << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
             << page.width << "mm\" height=\"" << page.height << "mm\" viewBox=\"0 0 "
             << page.width << " " << page.height << "\">\n<title>NorvoCAD drawing</title>\n"
             << "<rect width=\"" << page.width << "\" height=\"" << page.height
             << "\" fill=\"#ffffff\"/>\n<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        m_text = head.str();
        return;
    }
    // Micrometres from the top-left corner, y down, mapped to the page's points; round caps
    // and joins; the paper white.
    const int64_t width = Micrometres(page.width * kMicrometresPerMillimetre);
    const int64_t height = Micrometres(page.height * kMicrometresPerMillimetre);
    // The matrix flips y: a point y micrometres down lands at page height minus y in points. On a
    // page 297 mm high the offset is 841.8897638, and y = 297000 maps to 0. The q here is matched
    // by the Q in Finish.
    m_text = "q\n" + Decimal(kPointsPerMicrometre) + " 0 0 -" + Decimal(kPointsPerMicrometre) +
             " 0 " + Decimal(page.height * 72 / 25.4) + " cm\n1 J\n1 j\n1 1 1 rg\n0 0 ";
    Integer(m_text, width);
    m_text += ' ';
    Integer(m_text, height);
    m_text += " re\nf\n";
    // Must match the text Colour gives for white, or a first white fill would repeat the operator.
    // Stroke colour and width are left unrecorded, so the first stroke writes both.
    m_writtenFill = "1 1 1";
}

// Compares pens as they would be written, after the monochrome and zero-width rules and rounding:
// 0.25 mm and 0.2501 mm are both 250 micrometres, so the open path goes on.
void CPageStreamSink::SetPen(const CVectorPen& pen) {
    const double millimetres = IsPositiveFinite(pen.lineweight)
                                   ? std::min(pen.lineweight, kMaxPenMillimetres)
                                   : m_zeroLineweight;
    const double width = std::round(millimetres * kMicrometresPerMillimetre);
    const ColorRef colour = m_monochrome ? 0 : pen.colour;
    if (width == m_width && colour == m_pen.colour) return;
    // Must come before m_pen changes, because the gathered dots take their colour from it when
    // they are written.
    Flush();
    m_pen = {colour, millimetres};
    m_width = width;
}

// The PDF form is three channels from 0 to 1 in thousandths: 128 becomes 502, written "0.502".
// Equal colours give equal text, which is what the m_writtenStroke and m_writtenFill comparisons
// rely on.
std::string CPageStreamSink::Colour() const {
    const int channels[3] = {RedOf(m_pen.colour), GreenOf(m_pen.colour), BlueOf(m_pen.colour)};
    std::string text;
    if (m_pdf) {
        for (int i = 0; i < 3; ++i) {
            if (i > 0) text += ' ';
            Thousandths(text, std::lround(channels[i] * 1000 / 255.0));
        }
        return text;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", channels[0], channels[1], channels[2]);
    return hex;
}

// Moves the page's origin to zero, scales to micrometres and turns y downwards: on a 297 mm page a
// point 10 mm above the origin gets y = 287000. Rounding here lets later code compare points
// exactly.
CPageStreamSink::CPoint CPageStreamSink::Map(const CDrawPoint& p) const {
    return {Micrometres((p.x - m_page.origin.x) * m_scale),
            Micrometres(m_page.height * kMicrometresPerMillimetre - (p.y - m_page.origin.y) * m_scale)};
}

void CPageStreamSink::Number(std::string& out, int64_t micrometres) const {
    if (m_pdf)
        Integer(out, micrometres);
    else
        Thousandths(out, micrometres);
}

// The space separates an SVG move from an earlier piece. None is needed in an empty text or right
// after the quote that opens the d attribute.
void CPageStreamSink::MoveTo(std::string& out, const CPoint& p) {
    if (!m_pdf && !out.empty() && out.back() != '"') out += ' ';
    if (!m_pdf) out += 'M';
    Number(out, p.x);
    out += m_pdf ? ' ' : ',';
    Number(out, p.y);
    if (m_pdf) out += " m\n";
}

// The letter is dropped only if this same text has not grown since its last line, giving "M0,0
// L1,0 1,1". m_lineText is only compared, never followed, as it may point to a string local to
// Polygon.
void CPageStreamSink::LineTo(std::string& out, const CPoint& p) {
    // A line after a line needs no letter of its own.
    if (!m_pdf) out += &out == m_lineText && out.size() == m_lineEnd ? " " : " L";
    Number(out, p.x);
    out += m_pdf ? ' ' : ',';
    Number(out, p.y);
    if (m_pdf) {
        out += " l\n";
        return;
    }
    m_lineText = &out;
    m_lineEnd = out.size();
}

// The start must be the point where the path already ends. PDF takes it implicitly and writes
// absolute points, while SVG offsets all three points from it, not from one another.
void CPageStreamSink::CubicTo(std::string& out, const CPoint& from, const CPoint& c1,
                              const CPoint& c2, const CPoint& end) {
    if (m_pdf) {
        for (const CPoint* p : {&c1, &c2, &end}) {
            Integer(out, p->x);
            out += ' ';
            Integer(out, p->y);
            out += ' ';
        }
        out += "c\n";
        return;
    }
    // Relative to the start, whose few digits are exact: the points are whole micrometres.
    out += " c";
    for (const CPoint* p : {&c1, &c2, &end}) {
        Thousandths(out, p->x - from.x);
        out += ',';
        Thousandths(out, p->y - from.y);
        if (p != &end) out += ' ';
    }
}

void CPageStreamSink::Close(std::string& out) { out += m_pdf ? "h\n" : " Z"; }

void CPageStreamSink::Dot(const CPoint& centre) {
    // A circle of the pen's width, as four quarter cubics.
    const int64_t r = static_cast<int64_t>(m_width / 2);
    // The radius is half the pen width, cut to a whole micrometre: a width of 250 gives r = 125
    // and k = 69.
    const int64_t k = std::llround(static_cast<double>(r) * kQuarterKappa);
    const int64_t x = centre.x, y = centre.y;
    // Dots go to a text of their own since they are filled, not stroked. The open stroke path and
    // m_current stay untouched, so a line after a dot can still continue the one before it.
    MoveTo(m_dots, {x + r, y});
    CubicTo(m_dots, {x + r, y}, {x + r, y + k}, {x + k, y + r}, {x, y + r});
    CubicTo(m_dots, {x, y + r}, {x - k, y + r}, {x - r, y + k}, {x - r, y});
    CubicTo(m_dots, {x - r, y}, {x - r, y - k}, {x - k, y - r}, {x, y - r});
    CubicTo(m_dots, {x, y - r}, {x + k, y - r}, {x + r, y - k}, {x + r, y});
    Close(m_dots);
}

void CPageStreamSink::Line(const CDrawPoint& from, const CDrawPoint& to) {
    const CPoint a = Map(from);
    const CPoint b = Map(to);
    // Compared after rounding, so a line too short to span a micrometre step also becomes a dot
    // instead of vanishing.
    if (a == b) {
        Dot(a);
        return;
    }
    // BeginStrokes has to run first: it opens the path if needed, and a path just opened always
    // needs a move, whatever m_current holds from an earlier one.
    if (!BeginStrokes() || !(m_current == a)) MoveTo(m_text, a);
    LineTo(m_text, b);
    m_current = b;
}

void CPageStreamSink::Arc(const CEllipseShape& shape, double from, double to) {
    const CPoint start = Map(shape.PointAt(from));
    // Written as a negation so that a NaN parameter also ends here, as a dot.
    if (!(to > from)) {
        Dot(start);
        return;
    }
    if (!BeginStrokes() || !(m_current == start)) MoveTo(m_text, start);
    // Cubic reads its start from m_current, so this must be set before ArcCubics begins calling
    // back.
    m_current = start;
    ArcCubics(shape, from, to, m_page.unitsPerMillimetre, *this);
}

void CPageStreamSink::Cubic(const CDrawPoint&, const CDrawPoint& control1,
                            const CDrawPoint& control2, const CDrawPoint& end) {
    // The rounded end of the previous piece serves as start, not the unrounded argument. SVG
    // offsets thus count from the point really written, and rounding does not add up along the
    // arc.
    const CPoint from = m_current;
    m_current = Map(end);
    CubicTo(m_text, from, Map(control1), Map(control2), m_current);
}

void CPageStreamSink::Polygon(std::span<const CDrawPoint> points) {
    if (points.empty()) return;
    // Drawn at once: the strokes gathered before it lie under it, as on screen.
    Flush();
    std::string path;
    // The path is built aside because colour and width must precede it in the text.
    MoveTo(path, Map(points.front()));
    for (size_t i = 1; i < points.size(); ++i) LineTo(path, Map(points[i]));
    Close(path);
    const std::string colour = Colour();
    // The outline has the zero lineweight, whatever the current pen's width.
    const double thin = std::round(m_zeroLineweight * kMicrometresPerMillimetre);
    if (m_pdf) {
        // B* both fills, by the even-odd rule, and strokes, so both colours must be current.
        // Recording what was written makes the next stroke path restore its own width if it
        // differs.
        if (m_writtenFill != colour) m_text += colour + " rg\n";
        if (m_writtenStroke != colour) m_text += colour + " RG\n";
        if (m_writtenWidth != thin) {
            Integer(m_text, static_cast<int64_t>(thin));
            m_text += " w\n";
        }
        m_writtenFill = m_writtenStroke = colour;
        m_writtenWidth = thin;
        m_text += path + "B*\n";
        return;
    }
    m_text += "<path fill=\"" + colour + "\" fill-rule=\"evenodd\" stroke=\"" + colour +
              "\" stroke-width=\"";
    Thousandths(m_text, static_cast<int64_t>(thin));
    m_text += "\" d=\"" + path + "\"/>\n";
}

// PDF allows no colour or width operators between a path's first point and its painting, so they
// are written only here, when a path opens. For SVG the d attribute is left open for the path
// pieces that follow.
bool CPageStreamSink::BeginStrokes() {
    if (m_stroking) return true;
    // The pen goes before the path, which is written straight into the text.
    const std::string colour = Colour();
    if (m_pdf) {
        if (m_writtenStroke != colour) m_text += colour + " RG\n";
        if (m_writtenWidth != m_width) {
            Integer(m_text, static_cast<int64_t>(m_width));
            m_text += " w\n";
        }
        m_writtenStroke = colour;
        m_writtenWidth = m_width;
    } else {
        m_text += "<g fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"";
        Thousandths(m_text, static_cast<int64_t>(m_width));
        m_text += "\">\n<path d=\"";
    }
    m_stroking = true;
    return false;
}

// Leaves m_text at a point where new operators or elements may start. Strokes end before the dots
// are appended, because the dots are a separate filled path.
void CPageStreamSink::Flush() {
    if (m_stroking) {
        m_text += m_pdf ? "S\n" : "\"/>\n</g>\n";
        m_stroking = false;
    }
    if (!m_dots.empty()) {
        const std::string colour = Colour();
        if (m_pdf) {
            if (m_writtenFill != colour) m_text += colour + " rg\n";
            m_writtenFill = colour;
            m_text += m_dots;
            m_text += "f\n";
        } else {
            m_text += "<path fill=\"" + colour + "\" d=\"" + m_dots + "\"/>\n";
        }
        m_dots.clear();
    }
}

// Moves the text out, so the sink is not to be used afterwards. The last line closes what the
// constructor opened.
std::string CPageStreamSink::Finish() {
    Flush();
    m_text += m_pdf ? "Q\n" : "</g>\n</svg>\n";
    return std::move(m_text);
}

std::string PdfFile(double width, double height, const std::string& content) {
    // The content in pieces cut at line ends, compressed on every core: a page may have an
    // array of content streams, read as their concatenation.
    std::vector<std::string_view> pieces;
    // A piece runs to the first line end at or after the size limit, so no number or operator is
    // split between streams. Content of 2.5 MiB in short lines gives three pieces; empty content
    // gives none.
    for (size_t start = 0; start < content.size();) {
        size_t end = std::min(content.size(), start + kContentPiece);
        if (end < content.size()) {
            const size_t lineEnd = content.find('\n', end);
            end = lineEnd == std::string::npos ? content.size() : lineEnd + 1;
        }
        pieces.push_back(std::string_view(content).substr(start, end - start));
        start = end;
    }
    std::vector<std::string> packed(pieces.size());
    // Bytes rather than vector<bool>, whose packed bits would make tasks write to the same memory.
    // Each task touches only its own index, so no lock is needed.
    std::vector<char> failed(pieces.size(), 0);
    ProcessThreadPool().ParallelFor(pieces.size(), [&](size_t i) {
        // compressBound gives the worst case; compress2 then sets size to the bytes really used,
        // and the string is cut to that.
        uLongf size = compressBound(static_cast<uLong>(pieces[i].size()));
        packed[i].resize(size);
        failed[i] = compress2(reinterpret_cast<Bytef*>(packed[i].data()), &size,
                              reinterpret_cast<const Bytef*>(pieces[i].data()),
                              static_cast<uLong>(pieces[i].size()), Z_BEST_SPEED) != Z_OK;
        packed[i].resize(size);
    });
    // One failed piece voids the whole file: the caller gets an empty string.
    if (std::find(failed.begin(), failed.end(), 1) != failed.end()) return {};

    // Only an estimate for the reservation, with room for each piece's object header and table
    // entry.
    size_t total = 1024;
    for (const std::string& piece : packed) total += piece.size() + 128;
    std::string pdf;
    pdf.reserve(total);
    // The bytes above 127 in the second line mark the file as binary for programs that would
    // otherwise treat it as text.
    pdf += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    // Notes the object's byte offset before writing it and numbers objects by call order, from 1.
    const auto begin = [&] {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n";
    };
    const auto object = [&](const std::string& body) {
        begin();
        pdf += body + "\nendobj\n";
    };
    // The content streams are the objects after the first four.
    constexpr size_t kFirstContent = 5;
    std::string contents;
    for (size_t i = 0; i < packed.size(); ++i)
        contents += (i > 0 ? " " : "") + std::to_string(kFirstContent + i) + " 0 R";
    // The order of these four calls is fixed, since the references 1 0 R to 4 0 R name objects by
    // position. An added object must also move kFirstContent.
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    // Width and height must be those the sink was given, as its matrix rests on the page height. A
    // 210 x 297 mm page becomes 595.2755906 x 841.8897638 points.
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Decimal(width * 72 / 25.4) + " " +
           Decimal(height * 72 / 25.4) + "] /Resources << >> /Contents [" + contents + "] >>");
    object("<< /Title (NorvoCAD drawing) /Creator (NorvoCAD) /Producer (NorvoCAD) >>");
    for (const std::string& piece : packed) {
        begin();
        // Length counts the compressed bytes alone, not the line end before endstream.
        pdf += "<< /Length " + std::to_string(piece.size()) + " /Filter /FlateDecode >>\nstream\n";
        pdf += piece;
        pdf += "\nendstream\nendobj\n";
    }
    const size_t table = pdf.size();
    // The table starts with the entry for object 0, the head of the free list, so its count is one
    // more than the objects written.
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char entry[24];
        // Each entry must be exactly 20 bytes, the space before the line end included, because
        // readers find entries by multiplication.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    // startxref gives the byte offset of the table, from which a reader starts.
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
           " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    return pdf;
}
