.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  Test
:h1.Test
:p.
:lines align=left.
:font facename=Courier size=10x10.
:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1._group undefined
:p.Group: _group undefined
:p.1 Areas
:sl compact.
:li.   Short
:esl.
:h2.Short
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Short:ehp2.
:i1.Short  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
== Area&colon. Short
:elines.
:font facename=default.
:dl break=fit tsize=28.
:dt.SHORT.ZIP
:dd.more
:dt.EXACT.ZIP     1234
:dd.
:dt.                sixteen blanks
:dd.
:dt.NOBLANK.ZIP   1234
:dd.
:dt.                   indented
:dd.
:dt.R&amp.D&colon.NOTE.TXT  1234
:dd.term with symbols
:dt.&per.PROFILE      1234
:dd.
:dt.BLANK.ZIP     1234
:dd.
:dt.LAST.ZIP      1234
:dd.x
:edl.


:euserdoc.