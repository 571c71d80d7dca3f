@ECHO OFF
REM MENU: the menu loop on Windows. TOLVIK.EXE, beside this file, draws the
REM menus; a chosen command is left in "()TEMP.BAT", which this file chains
REM to. Its last line, MENU, starts this file again (from the start folder
REM or PATH); the script written when the top menu is left has no such line,
REM so the loop ends there. Code page 437, in which the script is written.
CHCP 437 >NUL
SET TOLVIK_MENU=1
SET MENUHOME=%CD%
IF EXIST "()TEMP.BAT" DEL "()TEMP.BAT"
"%~dp0TOLVIK.EXE"
IF ERRORLEVEL 1 GOTO END
IF EXIST "()TEMP.BAT" "()TEMP.BAT"
:END
