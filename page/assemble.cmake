# Joins the page sources into the one HTML document the launcher carries.
#
#   cmake -DPAGE_DIR=<page/> -DOUT=<file.html> -P assemble.cmake
#
# The template page/shell/page.html holds two kinds of line:
#   <!-- include views/table.html -->     replaced by the named file as it stands
#   <!-- modules engine/bal.js ... -->    replaced by the named ES modules, joined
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
function(resolve_import rel spec out_var)
  get_filename_component(dir "${rel}" DIRECTORY)
  if(dir)
    set(joined "${dir}/${spec}")
  else()
    set(joined "${spec}")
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
    string(REGEX REPLACE ".*{([^}]*)}.*'([^']+)'" "\\2" spec "${imp}")
    resolve_import("${rel}" "${spec}" dep)
    if(NOT EXISTS "${PAGE_DIR}/${dep}")
      message(FATAL_ERROR "Missing import: ${rel} imports ${spec}, and there is no ${dep}")
    endif()
    list(APPEND deps "${dep}")
    string(REGEX REPLACE "[ \n]" "" names "${names}")
    string(REPLACE "," ";" names "${names}")
    foreach(name IN LISTS names)
      if(name MATCHES "[^A-Za-z0-9_$]")
        message(FATAL_ERROR "Import form not joined (rename it in its module): ${rel} imports ${name} from ${spec}")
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
  string(REGEX MATCHALL "\nexport (function\\*?|const|class) [A-Za-z_$][A-Za-z0-9_$]*" decls "${text}")
  foreach(decl IN LISTS decls)
    string(REGEX REPLACE ".* ([A-Za-z_$][A-Za-z0-9_$]*)$" "\\1" name "${decl}")
    list(APPEND exports "${name}")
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
    check_needs("${dep}")
    if(NOT dep STREQUAL rel)
      wrap_module("${dep}" "" text)
      string(APPEND inner "${text}\n")
    endif()
  endforeach()
  wrap_module("${rel}" "${inner}" text)
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# ---- The template ----

if(NOT PAGE_DIR OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DPAGE_DIR=<page dir> -DOUT=<file> -P assemble.cmake")
endif()

read_source("shell/page.html" page)
string(REGEX MATCHALL "<!-- (include|modules) [^\n]+ -->" markers "${page}")
if(NOT markers)
  message(FATAL_ERROR "The page template includes nothing: ${PAGE_DIR}/shell/page.html")
endif()
foreach(marker IN LISTS markers)
  string(REGEX REPLACE "<!-- (include|modules) ([^\n]+) -->" "\\2" what "${marker}")
  if(marker MATCHES "^<!-- include ")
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
# An include line still standing was either malformed or came in with an
# included source; either way the page would be missing a part.
string(REGEX MATCH "<!-- (include|modules) [^\n]*" left "${page}")
if(left)
  message(FATAL_ERROR "Include line not replaced (malformed, or inside an included source): ${left}")
endif()

# Write beside the target and swap only when changed, so an interrupted build
# never leaves a partial page behind and unchanged sources rebuild nothing.
file(WRITE "${OUT}.part" "${page}\n")
file(COPY_FILE "${OUT}.part" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.part")
