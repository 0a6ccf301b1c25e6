// Compiles the text of a filter expression into its tree, checking every
// member against the type's reflection.
#include "FilterNodes.h"
#include "FilterLiterals.h"

#include <cctype>
#include <cstring>
#include <strings.h>
#include <vector>

namespace OpenDDS {
namespace DCPS {

namespace {

// One lexical unit. `text` is the source text as written, except that a STRING loses its quotes
// and END is empty; a PARAMETER keeps its '%'. `offset` is where the token begins in the
// expression, for messages.
struct Token {
  enum Kind { WORD, NUMBER, STRING, PARAMETER, RELATION, OPEN, CLOSE, COMMA, END };
  Kind kind;
  std::string text;
  std::size_t offset;
};

std::string at(std::size_t offset) {
  return " at offset " + std::to_string(offset);
}

// The casts to unsigned char here and below matter because the <cctype> functions are undefined
// for negative values, which a plain char can hold for bytes above 127.
bool is_name_start(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool is_name_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// '!' begins no operator of the language, but taking it in keeps "!=" together as one token, so
// that the parser can name it whole as an unknown operator.
bool is_relation_char(char c) {
  return c == '=' || c == '<' || c == '>' || c == '!';
}

/// Splits the text into tokens; throws for a character no token starts with.
class Tokenizer {
 public:
  explicit Tokenizer(const std::string& text) : text_(text) {}

  // The list ends with one END token, even for empty text, so the parser can look at the current
  // token without a bounds check.
  std::vector<Token> tokens() {
    std::vector<Token> out;
    while (skip_space()) {
      out.push_back(next());
    }
    out.push_back({Token::END, "", pos_});
    return out;
  }

 private:
  bool skip_space() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
      ++pos_;
    }
    return pos_ < text_.size();
  }

  // Past the end this gives '\0', which none of the scanning loops accept, so they stop there
  // without testing the length themselves.
  char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }

  // Expects skip_space() to have just returned true, so that a character is left at pos_. Each
  // branch moves pos_ forward or throws, which is what makes the loop in tokens() end.
  Token next() {
    const std::size_t start = pos_;
    const char c = peek();
    if (c == '(' || c == ')' || c == ',') {
      ++pos_;
      return {c == '('   ? Token::OPEN
              : c == ')' ? Token::CLOSE
                         : Token::COMMA,
              std::string(1, c), start};
    }
    // There is no escape for a quote inside a string: the next quote ends it. For 'abc' at offset
    // 0 the closing quote is at 4, so the text is substr(1, 3); '' gives an empty string.
    if (c == '\'') {
      const std::size_t end = text_.find('\'', start + 1);
      if (end == std::string::npos) {
        throw FilterError("unterminated string" + at(start));
      }
      pos_ = end + 1;
      return {Token::STRING, text_.substr(start + 1, end - start - 1), start};
    }
    // Takes however many digits follow, including none; operand() checks the count.
    if (c == '%') {
      ++pos_;
      while (std::isdigit(static_cast<unsigned char>(peek()))) {
        ++pos_;
      }
      return {Token::PARAMETER, text_.substr(start, pos_ - start), start};
    }
    if (is_relation_char(c)) {
      while (is_relation_char(peek())) {
        ++pos_;
      }
      return {Token::RELATION, text_.substr(start, pos_ - start), start};
    }
    // A sign starts a number wherever it stands, as the language has no arithmetic: "a -1" is the
    // word a followed by the number -1.
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+') {
      return number(start);
    }
    if (is_name_start(c)) {
      return name(start);
    }
    throw FilterError("unexpected character '" + std::string(1, c) + "'" + at(start));
  }

  Token number(std::size_t start) {
    ++pos_;
    // Takes letters as well, so that 0x1F and 1e5 stay whole and "12abc" reaches parse_number as
    // one piece. A sign continues the number just after an 'e' or 'E': "1e-5" is one token, while
    // "5-3" splits into 5 and -3.
    while (
        std::isalnum(static_cast<unsigned char>(peek())) || peek() == '.' ||
        ((peek() == '-' || peek() == '+') && (text_[pos_ - 1] == 'e' || text_[pos_ - 1] == 'E'))) {
      ++pos_;
    }
    return {Token::NUMBER, text_.substr(start, pos_ - start), start};
  }

  // A path to a nested member, such as a.b.c, becomes a single WORD. Each dot must be followed
  // directly by the start of a name, so "a." and "a.1" throw.
  Token name(std::size_t start) {
    for (;;) {
      while (is_name_char(peek())) {
        ++pos_;
      }
      if (peek() != '.') {
        break;
      }
      if (!is_name_start(peek(1))) {
        throw FilterError("malformed member name '" + text_.substr(start, pos_ + 1 - start) + "'" +
                          at(start));
      }
      ++pos_;
    }
    return {Token::WORD, text_.substr(start, pos_ - start), start};
  }

  const std::string& text_;
  std::size_t pos_ = 0;
};

// Keywords match in any case. A quoted 'and' is a STRING token and so is not taken for one.
bool is_keyword(const Token& token, const char* keyword) {
  return token.kind == Token::WORD && strcasecmp(token.text.c_str(), keyword) == 0;
}

// The whole token must match an entry, so run-together characters such as "=<" or "==" are
// refused. `relation` is left untouched when the result is false.
bool to_relation(const std::string& text, Relation& relation) {
  static const struct {
    const char* text;
    Relation relation;
  } relations[] = {
      {"=", Relation::EQUAL},       {"<>", Relation::NOT_EQUAL}, {"<", Relation::LESS},
      {"<=", Relation::LESS_EQUAL}, {">", Relation::GREATER},    {">=", Relation::GREATER_EQUAL},
  };
  for (const auto& r : relations) {
    if (text == r.text) {
      relation = r.relation;
      return true;
    }
  }
  return false;
}

}  // namespace

/// Recursive descent over the tokens:
///   query     := [condition] [ORDER BY name {, name}]
///   condition := conjunction {OR conjunction}
///   conjunction := negation {AND negation}
///   negation  := NOT negation | '(' condition ')' | predicate
///   predicate := operand relation operand | name [NOT] BETWEEN constant AND constant
/// A chain of AND (or OR) becomes one node with a child per operand, so the
/// tree is only as deep as the nesting of NOT and parentheses, which is bounded.
class FilterParser {
 public:
  FilterParser(FilterExpression& expression, FilterExpression::Form form)
      : expression_(expression), form_(form), tokens_(Tokenizer(expression.text_).tokens()) {}

  // Both parts are optional, and without a condition no tree is stored. condition() stops at the
  // first token it cannot use, so the checks at the end are what catch leftovers: "a = 1 )" has a
  // stray parenthesis, "a = 1 b" an unexpected word.
  void parse() {
    if (!is_keyword(peek(), "ORDER") && peek().kind != Token::END) {
      expression_.root_ = condition();
    }
    if (is_keyword(peek(), "ORDER")) {
      order_by();
    }
    if (peek().kind == Token::CLOSE) {
      throw FilterError("')'" + at(peek().offset) + " closes nothing");
    }
    if (peek().kind != Token::END) {
      throw FilterError("unexpected '" + peek().text + "'" + at(peek().offset));
    }
  }

 private:
  typedef std::unique_ptr<FilterExpression::Node> NodePtr;

  const Token& peek() const { return tokens_[next_]; }
  // Stays on END once it is reached, so taking too often cannot run off the list. The returned
  // reference remains valid through later calls, because tokens_ does not change.
  const Token& take() { return tokens_[next_ < tokens_.size() - 1 ? next_++ : next_]; }

  [[noreturn]] void expected(const char* what) const {
    const Token& found = peek();
    throw FilterError(std::string("expected ") + what + at(found.offset) + ", found " +
                      (found.kind == Token::END ? std::string("the end") : "'" + found.text + "'"));
  }

  // Keeps `leaves` equal to the number of comparisons below the parent, which FilterProgram::emit
  // uses to compute the index of the step after a child. The count is read before the child is
  // moved away.
  static void adopt(FilterExpression::Node& parent, NodePtr child) {
    parent.leaves += child->leaves;
    parent.children.push_back(std::move(child));
  }

  /// Operands read by `operand` and joined by `keyword`, as one node of
  /// `kind`; a lone operand stands for itself.
  NodePtr chain(FilterExpression::Node::Kind kind, const char* keyword,
                NodePtr (FilterParser::*operand)()) {
    // Further operands are gathered in a loop rather than by recursion: "a = 1 AND b = 2 AND c =
    // 3" gives one AND node with three children and leaves 3. Returning a lone operand unchanged
    // keeps every AND and OR node at two or more children.
    NodePtr first = (this->*operand)();
    if (!is_keyword(peek(), keyword)) {
      return first;
    }
    NodePtr node(new FilterExpression::Node);
    node->kind = kind;
    // A new node counts itself as one comparison; a joining node has to start from 0, or its total
    // would be one too high.
    node->leaves = 0;
    adopt(*node, std::move(first));
    while (is_keyword(peek(), keyword)) {
      take();
      adopt(*node, (this->*operand)());
    }
    return node;
  }

  // AND binds tighter than OR because each operand of the OR is a whole conjunction: "a = 1 OR b =
  // 2 AND c = 3" is a = 1 OR (b = 2 AND c = 3).
  NodePtr condition() {
    return chain(FilterExpression::Node::OR, "OR", &FilterParser::conjunction);
  }

  NodePtr conjunction() {
    return chain(FilterExpression::Node::AND, "AND", &FilterParser::negation);
  }

  /// One level deeper at `token`, a NOT or '('; the parser recurses per level.
  void enter(const Token& token) {
    // Exactly MAX_FILTER_NESTING levels are accepted. The caller lowers depth_ again when its
    // level closes; after a throw the parse is abandoned, so nothing needs restoring.
    if (++depth_ > MAX_FILTER_NESTING) {
      throw FilterError("'" + token.text + "'" + at(token.offset) +
                        " nests NOT and parentheses deeper than " +
                        std::to_string(MAX_FILTER_NESTING) + " levels");
    }
  }

  NodePtr negation() {
    if (is_keyword(peek(), "NOT")) {
      enter(take());
      NodePtr node(new FilterExpression::Node);
      node->kind = FilterExpression::Node::NOT;
      node->leaves = 0;
      // Recurses into negation(), not condition(), so NOT covers just the next predicate or
      // parenthesis: "NOT a = 1 AND b = 2" negates only a = 1.
      adopt(*node, negation());
      --depth_;
      return node;
    }
    if (peek().kind == Token::OPEN) {
      const Token& open = take();
      enter(open);
      // Parentheses leave no node of their own; the grouping shows in the shape of the tree
      // returned.
      NodePtr inner = condition();
      if (peek().kind != Token::CLOSE) {
        // When the text runs out, the message points back at the unmatched '(', which helps more
        // than the position of the end.
        if (peek().kind == Token::END) {
          throw FilterError("missing ')' for the '('" + at(open.offset));
        }
        expected("')'");
      }
      take();
      --depth_;
      return inner;
    }
    return predicate();
  }

  NodePtr predicate() {
    NodePtr node(new FilterExpression::Node);
    node->first = operand();
    // A NOT before a predicate was already consumed by negation(), so one found after the first
    // operand can only belong to NOT BETWEEN.
    const bool negated = is_keyword(peek(), "NOT");
    if (negated || is_keyword(peek(), "BETWEEN")) {
      return between(std::move(node), negated);
    }
    if (peek().kind != Token::RELATION) {
      // A word where the operator belongs is one the language does not have (LIKE, IN, ...).
      if (peek().kind == Token::WORD && !is_keyword(peek(), "AND") && !is_keyword(peek(), "OR") &&
          !is_keyword(peek(), "ORDER")) {
        throw FilterError("unknown operator '" + peek().text + "'" + at(peek().offset));
      }
      expected("a comparison operator");
    }
    const Token& relation = take();
    if (!to_relation(relation.text, node->relation)) {
      throw FilterError("unknown operator '" + relation.text + "'" + at(relation.offset));
    }
    node->second = operand();
    // Guarantees at least one member in each comparison. FilterProgram relies on it: when the
    // first operand is not a member, it takes the second one's place in the layout.
    if (!node->first.is_member && !node->second.is_member) {
      throw FilterError("a comparison needs a member" + at(relation.offset));
    }
    if (node->first.is_member && node->second.is_member) {
      check_same_kind(node->first.member, node->second.member, relation.offset);
    } else {
      // The constant may stand on either side, and the node keeps the order as written: "5 < a"
      // has the constant as `first`, which FilterProgram later mirrors to a > 5.
      meet(node->first.is_member ? node->second : node->first,
           node->first.is_member ? node->first.member : node->second.member);
    }
    return node;
  }

  NodePtr between(NodePtr node, bool negated) {
    const Token& keyword = take();
    // `keyword` is NOT or BETWEEN. The second take() runs only after a NOT, thanks to the short
    // circuit, so a plain BETWEEN does not lose its first bound.
    if (negated && !is_keyword(take(), "BETWEEN")) {
      throw FilterError("NOT after an operand must be NOT BETWEEN" + at(keyword.offset));
    }
    if (!node->first.is_member) {
      throw FilterError("BETWEEN needs a member before it" + at(keyword.offset));
    }
    node->kind = negated ? FilterExpression::Node::NOT_BETWEEN : FilterExpression::Node::BETWEEN;
    node->second = constant();
    // This AND separates the bounds and has to be consumed here, before conjunction() can see it.
    // In "a BETWEEN 1 AND 5 AND b = 2" the first AND belongs to the range and the second joins two
    // predicates.
    if (!is_keyword(peek(), "AND")) {
      expected("AND of BETWEEN");
    }
    take();
    node->third = constant();
    meet(node->second, node->first.member);
    meet(node->third, node->first.member);
    return node;
  }

  Operand constant() {
    Operand o = operand();
    if (o.is_member) {
      // operand() has just taken the member, so its token is the one before next_.
      throw FilterError("a range of BETWEEN takes literals or parameters, not the member '" +
                        o.member + "'" + at(tokens_[next_ - 1].offset));
    }
    return o;
  }

  Operand operand() {
    const Token& token = peek();
    Operand o;
    if (token.kind == Token::WORD && !is_keyword(token, "AND") && !is_keyword(token, "OR") &&
        !is_keyword(token, "NOT") && !is_keyword(token, "BETWEEN") && !is_keyword(token, "ORDER")) {
      take();
      o.is_member = true;
      o.member = token.text;
      // Called for its exception alone: an unknown member is refused here, with its offset.
      // find_direct_member may still find no direct place, in which case the comparison goes
      // through the reflection.
      member_kind(token);
      o.direct = find_direct_member(expression_.meta_, token.text);
      return o;
    }
    FilterExpression::Constant c;
    c.offset = token.offset;
    if (token.kind == Token::NUMBER) {
      switch (parse_number(token.text, c.literal)) {
        case NumberText::NUMBER:
          break;
        case NumberText::OUT_OF_RANGE:
          throw FilterError("number '" + token.text + "'" + at(token.offset) + " is out of range");
        case NumberText::MALFORMED:
          throw FilterError("malformed number '" + token.text + "'" + at(token.offset));
      }
    } else if (token.kind == Token::STRING) {
      c.literal = Value(token.text);
    } else if (token.kind == Token::PARAMETER) {
      const std::string digits = token.text.substr(1);
      // One or two digits are accepted, so %7 and %07 both mean parameter 7 and %100 is refused.
      // The limit also means that std::stoi below has digits to read and cannot overflow.
      if (digits.empty() || digits.size() > 2) {
        throw FilterError("parameter '" + token.text + "'" + at(token.offset) +
                          " is not one of %0 to %99");
      }
      c.parameter = std::stoi(digits);
    } else {
      expected("a member, a literal or a parameter");
    }
    // The index is taken before the push, so it names the new entry. constants_ and
    // constant_tokens_ grow together and share indices, and next_ is recorded before take() moves
    // past the constant. A parameter used twice gets two entries, since each use may meet a
    // different member.
    o.constant = expression_.constants_.size();
    expression_.constants_.push_back(c);
    constant_tokens_.push_back(next_);
    take();
    return o;
  }

  /// The kind of a member's value, read from a zero sample; throws for a
  /// member the type does not have.
  Value::Type member_kind(const Token& token) const {
    const MetaStruct& meta = expression_.meta_;
    // The sample belongs to this function and is given back on both paths, after its value's type
    // has been read or before the FilterError is thrown.
    void* sample = meta.allocate();
    try {
      const Value::Type kind = meta.getValue(sample, token.text.c_str()).type();
      meta.deallocate(sample);
      return kind;
    } catch (const std::exception&) {
      meta.deallocate(sample);
      throw FilterError("unknown member '" + token.text + "'" + at(token.offset));
    }
  }

  // Wraps the name in a token to reuse the lookup above; `offset` serves only the error message.
  Value::Type kind_of(const std::string& member, std::size_t offset) const {
    return member_kind({Token::WORD, member, offset});
  }

  void check_same_kind(const std::string& a, const std::string& b, std::size_t offset) const {
    // Only text against number is refused; numbers of different types may be compared with each
    // other.
    if (is_text(kind_of(a, offset)) != is_text(kind_of(b, offset))) {
      throw FilterError("'" + a + "' and '" + b + "'" + at(offset) + " are a string and a number");
    }
  }

  /// Records which member a constant meets; a literal's kind is checked now,
  /// a parameter's when it is given.
  void meet(const Operand& constant, const std::string& member) {
    FilterExpression::Constant& c = expression_.constants_[constant.constant];
    c.member = member;
    c.member_kind = kind_of(member, c.offset);
    if (c.parameter < 0) {
      check_literal_kind(c, c.literal,
                         "'" + tokens_[constant_tokens_[constant.constant]].text + "'");
    }
  }

  void order_by() {
    const Token& order = take();
    // A content filter is refused as soon as ORDER is seen, before the names are read.
    if (form_ == FilterExpression::FILTER) {
      throw FilterError("ORDER BY" + at(order.offset) +
                        " belongs to a query, not a content filter");
    }
    if (!is_keyword(take(), "BY")) {
      throw FilterError("ORDER" + at(order.offset) + " must be followed by BY");
    }
    std::vector<Token> names;
    // From the second round on, the current token is the comma that kept the loop going, and it is
    // skipped first. A trailing comma therefore fails with "expected a member to order by".
    do {
      if (!names.empty()) {
        take();
      }
      if (peek().kind != Token::WORD) {
        expected("a member to order by");
      }
      names.push_back(take());
    } while (peek().kind == Token::COMMA);
    ComparatorBase::Ptr chain;
    // Each comparator is given the one to consult after it, so the chain is built from the last
    // name back. For "ORDER BY a, b", b is made first with nothing behind it, then a with b behind
    // it, leaving a at the head.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      try {
        chain = expression_.meta_.create_qc_comparator(it->text.c_str(), chain);
      } catch (const std::exception&) {
        throw FilterError("unknown member '" + it->text + "'" + at(it->offset) + " in ORDER BY");
      }
    }
    expression_.order_ = chain;
    for (const Token& name : names) {
      expression_.order_members_.push_back(name.text);
    }
  }

  FilterExpression& expression_;
  const FilterExpression::Form form_;
  // Holds at least the END token, which peek() and take() depend on, and is const so that
  // references to tokens stay good during the parse.
  const std::vector<Token> tokens_;
  std::size_t next_ = 0;
  std::vector<std::size_t> constant_tokens_;  // the token of each constant, for messages
  std::size_t depth_ = 0;                     // of NOT and parentheses around the next token
};

// text_ must be set before the parser is created, because the tokenizer reads it from the
// expression. A FilterError passes out of the constructor, so no half-compiled expression is left
// behind.
FilterExpression::FilterExpression(const MetaStruct& meta, const std::string& text, Form form)
    : meta_(meta), text_(text) {
  FilterParser(*this, form).parse();
}

// Defined here, where FilterNodes.h has made Node a complete type, as deleting the tree requires.
FilterExpression::~FilterExpression() = default;

}  // namespace DCPS
}  // namespace OpenDDS
