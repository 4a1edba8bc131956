# Joins the page sources into the one HTML document the launcher carries.
#
#   cmake -DPAGE_DIR=<page/> -DOUT=<file.html> -P assemble.cmake
#
# The template page/shell/page.html holds three kinds of line:
#   <!-- include views/table.html -->     replaced by the named file as it stands
#   <!-- modules engine/bal.js ... -->    replaced by the named ES modules, joined
#   <!-- lazy views/update.js -->         replaced by a block of code compiled on first use
# Paths are relative to page/. Nothing is bundled or minified, so the offline copy a user saves
# is the readable source.
#
# Joining modules. Each page script file is an ES module: `import { a, b } from './x.js';` names
# what it takes, `export function` / `export const` / `export { a, b };` what it offers. A browser
# opening the page from disk runs no modules, so each file becomes one function scope of a
# classic script:
#   const { a, b } = (() => {
#   'use strict';
#   ...the file, its import lines kept as comments and the word "export" dropped...
#   return { a, b };
#   })();
# A name a module imports is then in scope because the module offering it was joined before,
# at the same level or an enclosing one. A module named on a modules line is joined at that
# line; the modules it imports that are not joined yet are joined first, inside its own scope,
# so what only the engine uses stays private to the engine. The join fails, naming the files,
# on an import of a missing file or of a name the file does not export, on an import cycle, on
# an import of a module joined inside another module's scope, and on two modules offering one
# name where both can be seen.
#
# Code the first paint does not need can wait. A module on a lazy line, with what only it
# imports, becomes the text of a <script type="text/plain"> block, which the browser neither
# compiles nor runs at load. Where other modules import it, they get functions of the same
# names that compile the block the first time one is called (an indirect eval, so the block
# sees the page's top-level constants) and hand it the names it imports from the views' scope.
# A lazy module therefore exports functions only.
cmake_minimum_required(VERSION 3.21)

function(read_source rel out_var)
  set(path "${PAGE_DIR}/${rel}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "Page source missing: ${path}")
  endif()
  file(READ "${path}" text)
  if(text MATCHES "\r")
    message(FATAL_ERROR "Page source has CR line ends (LF only): ${path}")
  endif()
  file(READ "${path}" head LIMIT 3 HEX)
  if(head STREQUAL "efbbbf")
    message(FATAL_ERROR "Page source starts with a byte-order mark: ${path}")
  endif()
  string(REGEX REPLACE "\n$" "" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# ---- Reading one module ----

# Module path, its import's path -> that path relative to page/.
function(resolve_import rel target out_var)
  get_filename_component(dir "${rel}" DIRECTORY)
  if(dir)
    set(joined "${dir}/${target}")
  else()
    set(joined "${target}")
  endif()
  cmake_path(NORMAL_PATH joined)
  set(${out_var} "${joined}" PARENT_SCOPE)
endfunction()

# Reads module rel once into global properties: MOD_DEPS (paths it imports, in order),
# MOD_NEEDS ("name|path" for each imported name), MOD_EXPORTS (names) and MOD_BODY (its text
# as joined: imports commented out, "export" dropped).
function(parse_module rel)
  get_property(done GLOBAL PROPERTY "MOD_PARSED_${rel}")
  if(done)
    return()
  endif()
  if(NOT EXISTS "${PAGE_DIR}/${rel}")
    message(FATAL_ERROR "Module missing: ${rel}")
  endif()
  read_source("${rel}" text)
  set(text "\n${text}")
  set(deps "")
  set(needs "")
  string(REGEX MATCHALL "\nimport[ \n]*{[^}]*}[ \n]*from[ \n]*'[^']+'" imports "${text}")
  foreach(imp IN LISTS imports)
    string(REGEX REPLACE ".*{([^}]*)}.*'([^']+)'" "\\1" names "${imp}")
    string(REGEX REPLACE ".*{([^}]*)}.*'([^']+)'" "\\2" target "${imp}")
    resolve_import("${rel}" "${target}" dep)
    if(NOT EXISTS "${PAGE_DIR}/${dep}")
      message(FATAL_ERROR "Missing import: ${rel} imports ${target}, and there is no ${dep}")
    endif()
    list(APPEND deps "${dep}")
    string(REGEX REPLACE "[ \n]" "" names "${names}")
    string(REPLACE "," ";" names "${names}")
    foreach(name IN LISTS names)
      if(name MATCHES "[^A-Za-z0-9_$]")
        message(FATAL_ERROR "Import form not joined (rename it in its module): ${rel} imports ${name} from ${target}")
      endif()
      if(name)
        list(APPEND needs "${name}|${dep}")
      endif()
    endforeach()
  endforeach()
  # Every import statement becomes a comment, line by line, so the links stay readable.
  string(REGEX MATCHALL "\nimport[ \n]*{[^}]*}[ \n]*from[ \n]*'[^']+'" stmts "${text}")
  foreach(stmt IN LISTS stmts)
    string(REPLACE "\n" "\n// " commented "${stmt}")
    string(REPLACE "${stmt}" "${commented}" text "${text}")
  endforeach()
  if(text MATCHES "\nimport[ (*{]|\nimport\n")
    message(FATAL_ERROR "Import form not joined (use import { name } from './file.js';): ${rel}")
  endif()

  set(exports "")
  set(functions "")
  string(REGEX MATCHALL "\nexport (function\\*?|const|class) [A-Za-z_$][A-Za-z0-9_$]*" decls "${text}")
  foreach(decl IN LISTS decls)
    string(REGEX REPLACE ".* ([A-Za-z_$][A-Za-z0-9_$]*)$" "\\1" name "${decl}")
    list(APPEND exports "${name}")
    if(decl MATCHES "^\nexport function ")
      list(APPEND functions "${name}")
    endif()
  endforeach()
  string(REGEX REPLACE "\nexport (function|const|class) " "\n\\1 " text "${text}")
  string(REGEX MATCHALL "\nexport[ \n]*{[^}]*}" lists "${text}")
  foreach(stmt IN LISTS lists)
    string(REGEX REPLACE "[^{]*{([^}]*)}.*" "\\1" names "${stmt}")
    string(REGEX REPLACE "[ \n]" "" names "${names}")
    string(REPLACE "," ";" names "${names}")
    list(APPEND exports ${names})
    string(REPLACE "${stmt};" "" text "${text}")
    string(REPLACE "${stmt}" "" text "${text}")
  endforeach()
  if(text MATCHES "\nexport[ \n]")
    message(FATAL_ERROR "Export form not joined (use export function, export const or export { name }): ${rel}")
  endif()
  string(REGEX REPLACE "^\n" "" text "${text}")

  set_property(GLOBAL PROPERTY "MOD_PARSED_${rel}" TRUE)
  set_property(GLOBAL PROPERTY "MOD_DEPS_${rel}" "${deps}")
  set_property(GLOBAL PROPERTY "MOD_NEEDS_${rel}" "${needs}")
  set_property(GLOBAL PROPERTY "MOD_EXPORTS_${rel}" "${exports}")
  set_property(GLOBAL PROPERTY "MOD_FUNCTIONS_${rel}" "${functions}")
  set_property(GLOBAL PROPERTY "MOD_BODY_${rel}" "${text}")
endfunction()

# ---- Ordering and scopes ----
# A scope is written as the chain of modules it is inside ("" at the level of the template,
# "engine/bal.js>" inside bal.js): one scope sees another's names when it starts with it.

# Module, the scope being filled, the chain of imports that led here -> the module and the
# modules it needs that are not joined yet appended to JOIN_ORDER, each after what it imports.
function(order_module rel scope chain)
  if(chain)
    set(path "${chain} -> ${rel}")
  else()
    set(path "${rel}")
  endif()
  get_property(state GLOBAL PROPERTY "MOD_STATE_${rel}")
  if(state STREQUAL "busy")
    message(FATAL_ERROR "Import cycle: ${path}")
  elseif(state STREQUAL "listed")
    return()
  elseif(state)
    # Joined already, in scope `state`.
    string(FIND "${scope}" "${state}" at)
    if(NOT state STREQUAL "top" AND NOT at EQUAL 0)
      string(REGEX REPLACE ">$" "" owner "${state}")
      string(REPLACE ">" ", inside " owner "${owner}")
      message(FATAL_ERROR "Private import: ${chain} imports ${rel}, which is joined inside"
                          " ${owner} and cannot be seen here; import what that module offers")
    endif()
    return()
  endif()
  get_property(lazy GLOBAL PROPERTY "MOD_LAZY_${rel}")
  if(lazy)
    # Only its stand-in is joined here; what it imports waits with it in its block.
    parse_module("${rel}")
    set_property(GLOBAL PROPERTY "MOD_STATE_${rel}" "listed")
    set_property(GLOBAL APPEND PROPERTY JOIN_ORDER "${rel}")
    return()
  endif()
  set_property(GLOBAL PROPERTY "MOD_STATE_${rel}" "busy")
  parse_module("${rel}")
  get_property(deps GLOBAL PROPERTY "MOD_DEPS_${rel}")
  foreach(dep IN LISTS deps)
    order_module("${dep}" "${scope}" "${path}")
  endforeach()
  set_property(GLOBAL PROPERTY "MOD_STATE_${rel}" "listed")
  set_property(GLOBAL APPEND PROPERTY JOIN_ORDER "${rel}")
endfunction()

# Module, scope -> its names registered there, after checking that no name it offers is
# offered by another module that the same code can see.
function(claim_names rel scope)
  get_property(exports GLOBAL PROPERTY "MOD_EXPORTS_${rel}")
  get_property(claims GLOBAL PROPERTY NAME_CLAIMS)
  foreach(name IN LISTS exports)
    foreach(claim IN LISTS claims)
      string(REGEX REPLACE "^([^|]*)\\|([^|]*)\\|(.*)$" "\\1;\\2;\\3" parts "${claim}")
      list(GET parts 0 other_name)
      list(GET parts 1 other_file)
      list(GET parts 2 other_scope)
      if(NOT other_name STREQUAL name)
        continue()
      endif()
      if(other_scope STREQUAL "top")
        set(other_scope "")
      endif()
      string(FIND "${scope}" "${other_scope}" at1)
      string(FIND "${other_scope}" "${scope}" at2)
      if(at1 EQUAL 0 OR at2 EQUAL 0)
        message(FATAL_ERROR "Name exported twice: ${name} by ${other_file} and by ${rel}")
      endif()
    endforeach()
    set(where "${scope}")
    if(NOT where)
      set(where "top")
    endif()
    set_property(GLOBAL APPEND PROPERTY NAME_CLAIMS "${name}|${rel}|${where}")
  endforeach()
endfunction()

# Module -> fails unless every name it imports is exported by the file it names.
function(check_needs rel)
  get_property(needs GLOBAL PROPERTY "MOD_NEEDS_${rel}")
  foreach(need IN LISTS needs)
    string(REPLACE "|" ";" parts "${need}")
    list(GET parts 0 name)
    list(GET parts 1 dep)
    get_property(offered GLOBAL PROPERTY "MOD_EXPORTS_${dep}")
    if(NOT name IN_LIST offered)
      message(FATAL_ERROR "Missing import: ${rel} imports ${name} from ${dep}, which does not export it")
    endif()
  endforeach()
endfunction()

# Lazy module -> the functions standing in for its exports until its block is compiled.
function(wrap_stand_in rel out_var)
  get_property(exports GLOBAL PROPERTY "MOD_EXPORTS_${rel}")
  get_property(functions GLOBAL PROPERTY "MOD_FUNCTIONS_${rel}")
  get_property(id GLOBAL PROPERTY "MOD_LAZY_${rel}")
  set(calls "")
  foreach(name IN LISTS exports)
    if(NOT name IN_LIST functions)
      message(FATAL_ERROR "Lazy module exports a value, not a function: ${name} in ${rel}")
    endif()
    list(APPEND calls "${name}: (...args) => load().${name}(...args)")
  endforeach()
  list(JOIN exports ", " names)
  list(JOIN calls ",\n  " calls)
  string(CONCAT text "const { ${names} } = (() => {\n'use strict';\n"
    "// ${rel}, with what only it imports, waits in #${id}, compiled on first use.\n"
    "let code = null;\n"
    "const load = () => code || (code = (0, eval)(document.getElementById('${id}').textContent)(@@${id}@@));\n"
    "return {\n  ${calls},\n};\n})();")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Module, the text of the modules joined inside it -> the module as one function scope.
function(wrap_module rel inner out_var)
  get_property(exports GLOBAL PROPERTY "MOD_EXPORTS_${rel}")
  get_property(body GLOBAL PROPERTY "MOD_BODY_${rel}")
  list(JOIN exports ", " names)
  set(open "(() => {\n'use strict';\n")
  set(close "})();")
  if(names)
    set(open "const { ${names} } = ${open}")
    set(close "return { ${names} };\n${close}")
  endif()
  set(${out_var} "${open}${inner}${body}\n${close}" PARENT_SCOPE)
endfunction()

# Entry module, the scope of its line -> its text with everything it needs that is not joined
# yet inside it.
function(join_entry rel scope out_var)
  set_property(GLOBAL PROPERTY JOIN_ORDER "")
  order_module("${rel}" "${scope}${rel}>" "")
  get_property(order GLOBAL PROPERTY JOIN_ORDER)
  set(inner "")
  foreach(dep IN LISTS order)
    if(dep STREQUAL rel)
      set(where "${scope}")
    else()
      set(where "${scope}${rel}>")
    endif()
    claim_names("${dep}" "${where}")
    if(where)
      set_property(GLOBAL PROPERTY "MOD_STATE_${dep}" "${where}")
    else()
      set_property(GLOBAL PROPERTY "MOD_STATE_${dep}" "top")
    endif()
  endforeach()
  foreach(dep IN LISTS order)
    get_property(lazy GLOBAL PROPERTY "MOD_LAZY_${dep}")
    if(NOT lazy)
      check_needs("${dep}")  # a lazy module's, with its block
    endif()
    if(lazy)
      set_property(GLOBAL PROPERTY "MOD_STAND_IN_${dep}" TRUE)
      wrap_stand_in("${dep}" text)
    elseif(NOT dep STREQUAL rel)
      wrap_module("${dep}" "" text)
    endif()
    if(NOT dep STREQUAL rel)
      string(APPEND inner "${text}\n")
    endif()
  endforeach()
  wrap_module("${rel}" "${inner}" text)
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Lazy module -> the text of its block: a function that takes the names it imports from the
# views' scope and returns its exports, with what only it imports joined inside; and, in
# LAZY_ARGS, those names as the stand-in passes them.
function(join_lazy rel out_var)
  get_property(scope GLOBAL PROPERTY "MOD_STATE_${rel}")
  get_property(stood_in GLOBAL PROPERTY "MOD_STAND_IN_${rel}")
  if(NOT stood_in)
    message(FATAL_ERROR "Lazy module imported by no module of the page: ${rel}")
  endif()
  if(scope STREQUAL "top")
    set(scope "")
  endif()
  set(inside "${scope}${rel}>")
  set_property(GLOBAL PROPERTY JOIN_ORDER "")
  get_property(deps GLOBAL PROPERTY "MOD_DEPS_${rel}")
  foreach(dep IN LISTS deps)
    order_module("${dep}" "${inside}" "${rel}")
  endforeach()
  get_property(order GLOBAL PROPERTY JOIN_ORDER)
  foreach(dep IN LISTS order)
    claim_names("${dep}" "${inside}")
    set_property(GLOBAL PROPERTY "MOD_STATE_${dep}" "${inside}")
  endforeach()
  # Names imported from modules joined in the views' scope (not the page's top level, which
  # an indirect eval sees, and not inside the block) are handed to the block.
  set(args "")
  set(inner "")
  foreach(dep IN LISTS order rel)
    check_needs("${dep}")
    get_property(needs GLOBAL PROPERTY "MOD_NEEDS_${dep}")
    foreach(need IN LISTS needs)
      string(REPLACE "|" ";" parts "${need}")
      list(GET parts 0 name)
      list(GET parts 1 from)
      get_property(state GLOBAL PROPERTY "MOD_STATE_${from}")
      string(FIND "${state}" "${inside}" within)
      if(NOT state STREQUAL "top" AND NOT within EQUAL 0 AND NOT name IN_LIST args)
        list(APPEND args "${name}")
      endif()
    endforeach()
    if(NOT dep STREQUAL rel)
      wrap_module("${dep}" "" text)
      string(APPEND inner "${text}\n")
    endif()
  endforeach()
  get_property(exports GLOBAL PROPERTY "MOD_EXPORTS_${rel}")
  get_property(body GLOBAL PROPERTY "MOD_BODY_${rel}")
  list(JOIN exports ", " names)
  list(JOIN args ", " arg_names)
  set(take "")
  if(args)
    set(take "const { ${arg_names} } = views;\n")
  endif()
  set(text "((views) => {\n'use strict';\n${take}${inner}${body}\nreturn { ${names} };\n})")
  string(TOLOWER "${text}" lower)
  if(lower MATCHES "</script")
    message(FATAL_ERROR "Lazy module text would end its block early (</script): ${rel} or what it imports")
  endif()
  set(LAZY_ARGS "{ ${arg_names} }" PARENT_SCOPE)
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# ---- The template ----

if(NOT PAGE_DIR OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DPAGE_DIR=<page dir> -DOUT=<file> -P assemble.cmake")
endif()

read_source("shell/page.html" page)
string(REGEX MATCHALL "<!-- (include|modules|lazy) [^\n]+ -->" markers "${page}")
if(NOT markers)
  message(FATAL_ERROR "The page template includes nothing: ${PAGE_DIR}/shell/page.html")
endif()
# Lazy modules are known before any join, so their importers get stand-ins; their blocks are
# joined last, once the modules they may import from the views' scope are in place.
set(lazy_markers "")
foreach(marker IN LISTS markers)
  if(marker MATCHES "^<!-- lazy ([^ ]+) -->$")
    set(rel "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "\\.js$" "" id "${rel}")
    string(REGEX REPLACE "[^A-Za-z0-9]" "-" id "lazy-${id}")
    set_property(GLOBAL PROPERTY "MOD_LAZY_${rel}" "${id}")
    list(APPEND lazy_markers "${marker}")
  endif()
endforeach()
foreach(marker IN LISTS markers)
  string(REGEX REPLACE "<!-- (include|modules|lazy) ([^\n]+) -->" "\\2" what "${marker}")
  if(marker MATCHES "^<!-- lazy ")
    continue()
  elseif(marker MATCHES "^<!-- include ")
    if(what MATCHES " ")
      continue()  # malformed: reported below
    endif()
    read_source("${what}" part)
  else()
    string(REPLACE " " ";" entries "${what}")
    set(part "")
    foreach(entry IN LISTS entries)
      join_entry("${entry}" "" text)
      if(part)
        string(APPEND part "\n")
      endif()
      string(APPEND part "${text}")
    endforeach()
  endif()
  string(REPLACE "${marker}" "${part}" page "${page}")
endforeach()
foreach(marker IN LISTS lazy_markers)
  string(REGEX REPLACE "<!-- lazy ([^ ]+) -->" "\\1" rel "${marker}")
  get_property(id GLOBAL PROPERTY "MOD_LAZY_${rel}")
  join_lazy("${rel}" text)
  string(REPLACE "@@${id}@@" "${LAZY_ARGS}" page "${page}")
  string(REPLACE "${marker}" "<script type=\"text/plain\" id=\"${id}\">\n${text}\n</script>" page "${page}")
endforeach()
# An include line still standing was either malformed or came in with an
# included source; either way the page would be missing a part.
string(REGEX MATCH "<!-- (include|modules|lazy) [^\n]*" left "${page}")
if(left)
  message(FATAL_ERROR "Include line not replaced (malformed, or inside an included source): ${left}")
endif()

# Write beside the target and swap only when changed, so an interrupted build
# never leaves a partial page behind and unchanged sources rebuild nothing.
file(WRITE "${OUT}.part" "${page}\n")
file(COPY_FILE "${OUT}.part" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.part")
